/*
 * Splits the memo text into lines and sends the support mail. The SMTP account is read first, and
 * any reason it gives is returned before a send is tried.
 */
#include "launcher/support_mail.h"

#include "grid/smtp_mail.h"
#include "platform/pump.h"

namespace px {

// Example: "a\r\nb\n" gives "a" and "b". After the last '\n', start reaches the end and the loop
// stops, so no empty line is added. "a\n\nb" keeps its empty middle line.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string SendSupportMail(const SupportMail& mail) {
  SmtpAccount account;
  if (std::string why = ReadSmtpAccount(account); !why.empty()) return why;
  // Lets pending events be handled before the send.
  PumpMessagesNow();
  return SendMailMessage(account, {mail.senderName, account.senderAddress, account.account,
                                   mail.subject, mail.lines});
}

}  // namespace px
