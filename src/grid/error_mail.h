#pragma once
// The error report that the start-up checks mail when the database cannot be
// opened, to the account of the suite's mail settings (grid/smtp_mail.h).
#include <string>
#include <vector>

#include "grid/smtp_mail.h"

namespace px {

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
