#pragma once
// The launcher's support mail: the user's text to the support account of the
// suite's mail settings (grid/smtp_mail.h).
#include <string>
#include <vector>

namespace px {

// The lines of a text as a memo holds them: a final line break ends the last
// line and starts none; an empty text has no lines.
std::vector<std::string> TextLines(const std::string& text);

struct SupportMail {
  std::string senderName;  // the "Da:" field, as the user wrote it
  std::string subject;
  std::vector<std::string> lines;
};

// Sends the mail; "" when sent, else the reason (never the password).
std::string SendSupportMail(const SupportMail& mail);

}  // namespace px
