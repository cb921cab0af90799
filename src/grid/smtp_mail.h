#pragma once
// Outgoing mail of the suite over SMTP (libcurl): the error reports and the
// launcher's support mail. The account comes from "PAROLIX.Ini": SMTPPx (the
// server), EMailPx (the account, also the recipient), PasswordEMailPx (empty:
// no login), PortaSMTPPx (default 25), MittenteNomePx and MittenteEMailPx
// (the sender's display name and address; by default "Parolix" and the
// account). SMTPPx may be an "smtps://" URL (TLS from the first byte);
// otherwise STARTTLS is used when the server offers it, and it is required
// when a password is set: a login never goes out in clear.
#include <string>
#include <vector>

namespace px {

inline constexpr char kMailPasswordKey[] = "PasswordEMailPx";
inline constexpr char kMailPortKey[] = "PortaSMTPPx";
inline constexpr char kMailSenderNameKey[] = "MittenteNomePx";
inline constexpr char kMailSenderAddressKey[] = "MittenteEMailPx";

struct SmtpAccount {
  std::string server;  // the host, without the "smtps://" of the setting
  bool smtps = false;  // TLS from the first byte
  int port = 25;
  std::string account;  // logs in and receives
  std::string password;
  std::string senderName;
  std::string senderAddress;
};

// The account of the contact settings (FD().ContactSmtpServer and
// ContactMailAccount, read before) with the keys above. "" when usable,
// else why not.
std::string ReadSmtpAccount(SmtpAccount& out);

struct MailMessage {
  std::string senderName;     // any text: control characters are dropped, accents encoded
  std::string senderAddress;
  std::string recipient;
  std::string subject;        // as senderName
  std::vector<std::string> lines;  // UTF-8 body lines, any number, any length
};

// The message as it goes on the wire: headers that no value can add to, the
// body in 8 bits or, when a line is too long for SMTP, quoted-printable.
std::string BuildMailMessage(const MailMessage& m);

// Sends m to m.recipient; "" when sent, else the reason. The connection is
// closed in every case.
std::string SendMailMessage(const SmtpAccount& account, const MailMessage& m);

// Tests trust their own server's certificate through this file of
// certificate authorities (empty: the system's).
void SetSmtpCaFileForTests(const std::string& path);

}  // namespace px
