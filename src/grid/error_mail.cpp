#include "grid/error_mail.h"

#include <curl/curl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <cstring>
#include <mutex>
#include <optional>

#include "grid/folders.h"
#include "grid/settings_file.h"
#include "grid/activity_log.h"
#include "grid/user_messages.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/pump.h"

namespace px {
namespace {

// Header values come from settings: a line break there would start a header
// of its own.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

bool IsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// A header word that may hold accented letters.
std::string HeaderText(const std::string& s) {
  if (IsAscii(s)) return s;
  return "=?UTF-8?B?" + QByteArray::fromStdString(s).toBase64().toStdString() + "?=";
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

// The messages of the suite separate their lines with "\n\r"; mail wants CR LF.
std::vector<std::string> SplitMessageLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(cur);
      cur.clear();
      // "\n\r" and "\r\n" are one break.
      if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c)
        ++i;
    } else {
      cur += c;
    }
  }
  lines.push_back(cur);
  return lines;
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

// Sends one message; "" when sent, else the reason.
std::string SendMail(const std::string& server, int port, const std::string& account,
                     const std::string& password, const std::string& fromAddress,
                     const std::string& message) {
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) return "libcurl non disponibile";
  char errbuf[CURL_ERROR_SIZE] = {0};
  const std::string url = "smtp://" + server + ":" + std::to_string(port);
  const std::string from = "<" + fromAddress + ">";
  const std::string to = "<" + account + ">";
  struct curl_slist* rcpt = curl_slist_append(nullptr, to.c_str());
  Upload up{message, 0};

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  if (!password.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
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
  curl_easy_cleanup(curl);  // closes the connection in every case
  if (res == CURLE_OK) return {};
  std::string why = curl_easy_strerror(res);
  if (errbuf[0]) why += std::string(": ") + errbuf;
  return why;
}

std::string BuildMessage(const std::string& senderName, const std::string& senderAddress,
                         const std::string& account, const std::string& subject,
                         const std::vector<std::string>& lines) {
  std::string m;
  m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString() + "\r\n";
  m += "From: " + DisplayName(OneLine(senderName)) + " <" + OneLine(senderAddress) + ">\r\n";
  m += "To: <" + OneLine(account) + ">\r\n";
  m += "Subject: " + HeaderText(OneLine(subject)) + "\r\n";
  m += "Message-ID: <" + std::to_string(QDateTime::currentMSecsSinceEpoch()) + "." +
       std::to_string(::getpid()) + "@parolix>\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: text/plain; charset=UTF-8\r\n";
  m += "Content-Transfer-Encoding: 8bit\r\n";
  m += "\r\n";
  for (const auto& line : lines) m += line + "\r\n";
  return m;
}

}  // namespace

std::vector<std::string> ErrorReportLines(const std::string& Str, const std::string& Str2,
                                          const std::string& Str3, const std::string& Str4) {
  std::vector<std::string> lines = SplitMessageLines(Str);
  lines.push_back("ExeNamePx--->-->: " + ExecutablePath());
  if (!(Str2 + Str3 + Str4).empty()) {
    lines.push_back("CommonProgramFile: " + Str2);
    lines.push_back("ProgramFiles--->--->: " + Str3);
    lines.push_back("Temp--->--->-->-->: " + Str4);
  }
  return lines;
}

bool InviaEMailDiErrore2(const std::string& Str, const std::string& Str2, const std::string& Str3,
                         const std::string& Str4, const std::string& codErr, std::string* failure) {
  const std::string server = FD().ContactSmtpServer;
  const std::string account = FD().ContactMailAccount;
  // A missing settings file was reported when the contacts were read.
  std::optional<SettingsFile> ini;
  if (FileExistsAnyCase(SettingsFolder() + kSuiteIni)) ini.emplace(kSuiteIni);
  auto setting = [&ini](const char* key) { return ini ? ini->Value(key) : std::string(); };
  const std::string password = setting(kMailPasswordKey);
  const std::string portText = setting(kMailPortKey);
  std::string senderName = setting(kMailSenderNameKey);
  std::string senderAddress = setting(kMailSenderAddressKey);
  if (senderName.empty()) senderName = "Parolix";
  if (senderAddress.empty()) senderAddress = account;

  const std::string subject = "Parolix: Errore " + codErr;
  const std::vector<std::string> lines = ErrorReportLines(Str, Str2, Str3, Str4);

  std::string why;
  int port = 25;
  if (!portText.empty()) {
    int p;
    if (ParseSettingsNumber(portText, p) && p > 0 && p <= 65535) port = p;
    else why = "porta SMTP non valida: " + portText;
  }
  auto badHost = [](const std::string& h) {
    for (unsigned char c : h)
      if (c <= ' ' || c == '/' || c == '@' || c == '?' || c == '#') return true;
    return false;
  };
  if (why.empty()) {
    if (server.empty()) why = "server SMTP non impostato (SMTPPx)";
    else if (badHost(server)) why = "server SMTP non valido: " + server;
    else if (account.empty()) why = "destinatario non impostato (EMailPx)";
  }
  if (why.empty()) {
    PumpMessagesNow();
    why = SendMail(server, port, account, password, senderAddress,
                   BuildMessage(senderName + "[Error]", senderAddress, account, subject, lines));
  }
  if (why.empty()) return true;

  // The report is not lost: it goes to the activity log, without the password.
  AppendActivityLog(subject + " - rapporto non inviato per e-mail (" + why + ")");
  for (const auto& line : lines) AppendActivityLog(subject + " - " + line);
  if (failure) *failure = why;
  return false;
}

}  // namespace px
