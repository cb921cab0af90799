#pragma once
// The error report that the start-up checks mail when the database cannot be
// opened. Server, account and password come from "PAROLIX.Ini": SMTPPx (the
// server), EMailPx (the account, also the recipient), PasswordEMailPx (empty:
// no login), PortaSMTPPx (default 25), MittenteNomePx and MittenteEMailPx
// (the sender's display name and address; by default "Parolix" and the
// account). STARTTLS is used when the server offers it.
#include <string>
#include <vector>

namespace px {

inline constexpr char kMailPasswordKey[] = "PasswordEMailPx";
inline constexpr char kMailPortKey[] = "PortaSMTPPx";
inline constexpr char kMailSenderNameKey[] = "MittenteNomePx";
inline constexpr char kMailSenderAddressKey[] = "MittenteEMailPx";

// The body lines of a report, in order.
std::vector<std::string> ErrorReportLines(const std::string& Str, const std::string& Str2,
                                          const std::string& Str3, const std::string& Str4);

// Sends the report to the EMailPx account. When it cannot be sent (no
// server set, no connection, login refused) the report goes to the activity
// log instead and the result is false; failure, when given, gets the reason.
bool InviaEMailDiErrore2(const std::string& Str, const std::string& Str2, const std::string& Str3,
                         const std::string& Str4, const std::string& codErr,
                         std::string* failure = nullptr);

}  // namespace px
