/*
 * Turns an error message into mail body lines and sends them through the suite's SMTP account,
 * falling back to the activity log. ErrorReportLines splits the message at its breaks and appends
 * the executable path and, when any is given, the three folder lines. InviaEMailDiErrore2 reads
 * the account, sends the lines under a subject built from the error code, and on any failure logs
 * every line under that subject.
 */
#include "grid/error_mail.h"

#include "grid/activity_log.h"
#include "grid/smtp_mail.h"
#include "platform/process.h"
#include "platform/pump.h"

namespace px {
namespace {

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
  // The text after the last break is always added, so an empty message still gives one empty line.
  lines.push_back(cur);
  return lines;
}

}  // namespace

std::vector<std::string> ErrorReportLines(const std::string& Str, const std::string& Str2,
                                          const std::string& Str3, const std::string& Str4) {
  std::vector<std::string> lines = SplitMessageLines(Str);
  lines.push_back("ExeNamePx--->-->: " + ExecutablePath());
  // The three folder lines come together, or not at all when all three are empty.
  if (!(Str2 + Str3 + Str4).empty()) {
    lines.push_back("CommonProgramFile: " + Str2);
    lines.push_back("ProgramFiles--->--->: " + Str3);
    lines.push_back("Temp--->--->-->-->: " + Str4);
  }
  return lines;
}

bool InviaEMailDiErrore2(const std::string& Str, const std::string& Str2, const std::string& Str3,
                         const std::string& Str4, const std::string& codErr, std::string* failure) {
  SmtpAccount account;
  std::string why = ReadSmtpAccount(account);
  const std::string subject = "Parolix: Errore " + codErr;
  const std::vector<std::string> lines = ErrorReportLines(Str, Str2, Str3, Str4);
  // The send is tried only when the account was read without a reason to fail.
  if (why.empty()) {
    PumpMessagesNow();
    why = SendMailMessage(account, {account.senderName + "[Error]", account.senderAddress,
                                    account.account, subject, lines});
  }
  if (why.empty()) return true;

  // The report is not lost: it goes to the activity log, without the password.
  AppendActivityLog(subject + " - rapporto non inviato per e-mail (" + why + ")");
  for (const auto& line : lines) AppendActivityLog(subject + " - " + line);
  if (failure) *failure = why;
  return false;
}

}  // namespace px
