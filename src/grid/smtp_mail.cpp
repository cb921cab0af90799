#include "grid/smtp_mail.h"

#include <curl/curl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <cstring>
#include <mutex>
#include <optional>

#include "grid/folders.h"
#include "grid/settings_file.h"
#include "platform/files.h"

namespace px {
namespace {

// SMTP allows 998 bytes a line; a longer one goes quoted-printable.
constexpr size_t kMaxSmtpLine = 998;

// Body lines come from the user: a lone break inside one would end it early
// on the wire, and a NUL cannot travel in a mail at all.
std::string OneLine(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c == '\r' || c == '\n') out += ' ';
    else if (c != '\0') out += c;
  return out;
}

// Header values come from settings and from the user: a line break there
// would start a header of its own, and no other control character (a NUL
// among them) belongs in a header; a tab stands as a blank.
std::string HeaderLine(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s)
    if (c == '\r' || c == '\n' || c == '\t') out += ' ';
    else if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
  return out;
}

bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// A header text that may hold accented letters: RFC 2047 encoded words short
// enough for a 78-character line, cut between whole UTF-8 characters, on folded lines.
std::string HeaderText(const std::string& s) {
  if (IsAscii(s)) return s;
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    size_t end = std::min(s.size(), i + 39);
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + QByteArray::fromStdString(s.substr(i, end - i)).toBase64().toStdString() + "?=";
    i = end;
  }
  return out;
}

std::string DisplayName(const std::string& name) {
  if (!IsAscii(name)) return HeaderText(name);
  std::string q = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Addresses keep only what an address may hold: no brackets, blanks or breaks.
std::string Address(const std::string& a) {
  std::string out;
  for (unsigned char c : a)
    if (c > ' ' && c != '<' && c != '>' && c != ',' && c != 0x7F) out += static_cast<char>(c);
  return out;
}

std::string QuotedPrintable(const std::string& line) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  size_t col = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = line[i];
    std::string piece;
    const bool last = i + 1 == line.size();
    if ((c >= 33 && c <= 126 && c != '=') || (c == ' ' && !last)) piece = static_cast<char>(c);
    else piece = {'=', hex[c >> 4], hex[c & 15]};
    if (col + piece.size() > 75) {
      out += "=\r\n";
      col = 0;
    }
    out += piece;
    col += piece.size();
  }
  return out;
}

struct Upload {
  std::string data;
  size_t pos = 0;
};

size_t ReadPayload(char* buffer, size_t size, size_t nitems, void* userdata) {
  auto* up = static_cast<Upload*>(userdata);
  size_t room = size * nitems;
  size_t n = std::min(room, up->data.size() - up->pos);
  std::memcpy(buffer, up->data.data() + up->pos, n);
  up->pos += n;
  return n;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string& CaFileForTests() {
  static std::string path;
  return path;
}

bool BadHost(const std::string& h) {
  for (unsigned char c : h)
    if (c <= ' ' || c == '/' || c == '@' || c == '?' || c == '#') return true;
  return false;
}

}  // namespace

std::string ReadSmtpAccount(SmtpAccount& out) {
  out = SmtpAccount{};
  out.server = FD().ContactSmtpServer;
  out.account = FD().ContactMailAccount;
  // A missing settings file was reported when the contacts were read.
  std::optional<SettingsFile> ini;
  if (FileExistsAnyCase(SettingsFolder() + kSuiteIni)) ini.emplace(kSuiteIni);
  auto setting = [&ini](const char* key) { return ini ? ini->Value(key) : std::string(); };
  out.password = setting(kMailPasswordKey);
  out.senderName = setting(kMailSenderNameKey);
  out.senderAddress = setting(kMailSenderAddressKey);
  if (out.senderName.empty()) out.senderName = "Parolix";
  if (out.senderAddress.empty()) out.senderAddress = out.account;
  const std::string portText = setting(kMailPortKey);
  if (!portText.empty()) {
    int p;
    if (!ParseSettingsNumber(portText, p) || p <= 0 || p > 65535)
      return "porta SMTP non valida: " + portText;
    out.port = p;
  }
  static constexpr char kSmtps[] = "smtps://";
  if (out.server.size() >= 8 && QByteArray::fromStdString(out.server.substr(0, 8)).toLower() == kSmtps) {
    out.smtps = true;
    out.server.erase(0, 8);
    if (!out.server.empty() && out.server.back() == '/') out.server.pop_back();
    if (portText.empty()) out.port = 465;
  }
  if (out.server.empty()) return "server SMTP non impostato (SMTPPx)";
  if (BadHost(out.server)) return "server SMTP non valido: " + out.server;
  if (out.account.empty()) return "destinatario non impostato (EMailPx)";
  return {};
}

std::string BuildMailMessage(const MailMessage& mail) {
  bool longLine = false;
  for (const auto& line : mail.lines) longLine = longLine || line.size() > kMaxSmtpLine;
  std::string m;
  m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString() + "\r\n";
  m += "From: " + DisplayName(HeaderLine(mail.senderName)) + " <" + Address(mail.senderAddress) + ">\r\n";
  m += "To: <" + Address(mail.recipient) + ">\r\n";
  m += "Subject: " + HeaderText(HeaderLine(mail.subject)) + "\r\n";
  m += "Message-ID: <" + std::to_string(QDateTime::currentMSecsSinceEpoch()) + "." +
       std::to_string(::getpid()) + "@parolix>\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: text/plain; charset=UTF-8\r\n";
  m += std::string("Content-Transfer-Encoding: ") + (longLine ? "quoted-printable" : "8bit") + "\r\n";
  m += "\r\n";
  for (const auto& raw : mail.lines) {
    const std::string line = OneLine(raw);
    m += (longLine ? QuotedPrintable(line) : line) + "\r\n";
  }
  return m;
}

void SetSmtpCaFileForTests(const std::string& path) { CaFileForTests() = path; }

std::string SendMailMessage(const SmtpAccount& account, const MailMessage& mail) {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return "libcurl non disponibile";
  char errbuf[CURL_ERROR_SIZE] = {0};
  const std::string url =
      (account.smtps ? "smtps://" : "smtp://") + account.server + ":" + std::to_string(account.port);
  const std::string from = "<" + Address(mail.senderAddress) + ">";
  const std::string to = "<" + Address(mail.recipient) + ">";
  struct curl_slist* rcpt = curl_slist_append(nullptr, to.c_str());
  Upload up{BuildMailMessage(mail), 0};

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  // With a password the session must be encrypted before the login: a
  // server that offers no STARTTLS gets no mail rather than the password.
  const bool login = !account.password.empty();
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(login ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  if (!CaFileForTests().empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, CaFileForTests().c_str());
  if (login) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, account.account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, account.password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadPayload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &up);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  CURLcode res = curl_easy_perform(curl);
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(curl);
  if (res == CURLE_OK) return {};
  if (res == CURLE_USE_SSL_FAILED)
    return "il server " + account.server +
           " non offre STARTTLS: con la password impostata (PasswordEMailPx) la posta parte solo "
           "su una connessione cifrata (STARTTLS o un indirizzo smtps:// in SMTPPx)";
  std::string why = curl_easy_strerror(res);
  if (errbuf[0]) why += std::string(": ") + errbuf;
  return why;
}

}  // namespace px
