// The error report against a real SMTP server on 127.0.0.1, started here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "grid/error_mail.h"
#include "grid/folders.h"
#include "grid/smtp_mail.h"
#include "platform/process.h"
#include "smtp_test_server.h"
#include "test_support.h"

namespace {

using pxtest::FreePort;
using pxtest::SmtpServer;

// Each test gets a fresh temp folder with an EXE subfolder holding the executable path. The ini,
// the data root and the log all live under dir.path.
class ErrorMail : public ::testing::Test {
 protected:
  void SetUp() override {
    // Folder values set by an earlier test are cleared before the new executable path is taken.
    px::ResetFolders();
    std::filesystem::create_directories(dir.path + "EXE");
    px::SetExecutablePathForTests(dir.path + "EXE/Parolix1");
  }
  // The ini is written with CRLF lines, then the paths and the contact settings are read again
  // from it. A second call within a test therefore replaces the server, port or password before
  // the next send.
  void WriteIni(int port, const std::string& password = {}, const std::string& server = "127.0.0.1") {
    pxtest::WriteFile(dir.path + "EXE/PAROLIX.Ini",
                      "InstallDirDati=" + dir.path + "\r\nSMTPPx=" + server + "\r\n"
                      "EMailPx=autore@parolix.example\r\nSitoWebPx=\r\n"
                      "PortaSMTPPx=" + std::to_string(port) + "\r\n"
                      "PasswordEMailPx=" + password + "\r\n");
    px::InitDataPaths();
    px::ReadContactSettings();
  }
  // The log sits at the data root, which is dir.path because InstallDirDati points there.
  std::string Log() { return pxtest::ReadFile(dir.path + "PxLogFile.txt"); }
  pxtest::TempDir dir;
  pxtest::MessageRecorder boxes;
};

TEST_F(ErrorMail, ReportLinesFollowTheGivenParts) {
  // The first part splits on "\n\r" into separate lines, and the ExeNamePx line always follows it.
  // Each later part adds its labelled line only when it is non-empty: three lines here, five in
  // the next call.
  auto lines = px::ErrorReportLines("riga uno\n\rriga due", "", "", "");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "riga uno");
  EXPECT_EQ(lines[1], "riga due");
  EXPECT_EQ(lines[2], "ExeNamePx--->-->: " + dir.path + "EXE/Parolix1");
  lines = px::ErrorReportLines("e", "/db/PxDBDefPar.mdb-", "-PxTParSch-", "A004");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "CommonProgramFile: /db/PxDBDefPar.mdb-");
  EXPECT_EQ(lines[3], "ProgramFiles--->--->: -PxTParSch-");
  EXPECT_EQ(lines[4], "Temp--->--->-->-->: A004");
}

// There is no password, so the server accepts the mail without a login. The fourth argument
// becomes the Temp line, and the empty fifth one leaves "Subject: Parolix: Errore " with nothing
// after it.
TEST_F(ErrorMail, ReceivedByARealServer) {
  SmtpServer server(dir);
  ASSERT_TRUE(server.ready()) << "the SMTP server on 127.0.0.1 did not start";
  WriteIni(server.port());
  std::string why;
  ASSERT_TRUE(px::InviaEMailDiErrore2("Tabella non trovata\n\rseconda riga", "/db/PxDBDefPar.mdb-",
                                      "-PxTParSch-", "A004", "", &why))
      << why;
  std::string got = server.output();
  EXPECT_NE(got.find("Subject: Parolix: Errore "), std::string::npos) << got;
  EXPECT_NE(got.find("From: \"Parolix[Error]\" <autore@parolix.example>"), std::string::npos) << got;
  EXPECT_NE(got.find("To: <autore@parolix.example>"), std::string::npos) << got;
  EXPECT_NE(got.find("Tabella non trovata"), std::string::npos) << got;
  EXPECT_NE(got.find("seconda riga"), std::string::npos) << got;
  EXPECT_NE(got.find("ExeNamePx--->-->: " + dir.path + "EXE/Parolix1"), std::string::npos) << got;
  EXPECT_NE(got.find("Temp--->--->-->-->: A004"), std::string::npos) << got;
  // A delivered report writes nothing to the log.
  EXPECT_EQ(Log(), "");
}

TEST_F(ErrorMail, LoginAcceptedAndRefused) {
  ASSERT_TRUE(pxtest::MakeTestCertificate(dir));
  // The client is pointed at the test certificate so that it accepts the local server's STARTTLS
  // handshake.
  px::SetSmtpCaFileForTests(dir.file("cert.pem"));
  SmtpServer server(dir, "autore@parolix.example", "Segreta7", pxtest::SmtpTls::StartTls);
  ASSERT_TRUE(server.ready()) << "the SMTP server on 127.0.0.1 did not start";

  WriteIni(server.port(), "Segreta7");
  std::string why;
  // Here the fifth argument "A003" ends up in the subject.
  ASSERT_TRUE(px::InviaEMailDiErrore2("accesso giusto", "", "", "", "A003", &why)) << why;
  std::string got = server.output("---END---");
  EXPECT_NE(got.find("tls=True"), std::string::npos) << got;
  EXPECT_EQ(got.find("tls=False"), std::string::npos) << got;
  EXPECT_NE(got.find("RCPT:autore@parolix.example"), std::string::npos) << got;
  EXPECT_NE(got.find("Subject: Parolix: Errore A003"), std::string::npos) << got;
  EXPECT_NE(got.find("accesso giusto"), std::string::npos) << got;

  // A wrong password: nothing is delivered, the report goes to the log
  // and the password appears nowhere.
  WriteIni(server.port(), "Sbagliata9");
  // The same server now refuses the login. The send fails with a reason, and the report text is
  // logged without the password.
  EXPECT_FALSE(px::InviaEMailDiErrore2("accesso negato", "", "", "", "A004", &why));
  EXPECT_FALSE(why.empty());
  std::string log = Log();
  EXPECT_NE(log.find("rapporto non inviato"), std::string::npos) << log;
  EXPECT_NE(log.find("accesso negato"), std::string::npos) << log;
  EXPECT_EQ(log.find("Sbagliata9"), std::string::npos) << log;
  EXPECT_EQ(server.output("---END---").find("accesso negato"), std::string::npos);
}

// With a password the login goes only over TLS: STARTTLS or an smtps
// address. A server that offers neither gets no mail and no login, and the
// reason says why.
TEST_F(ErrorMail, APasswordTravelsOnlyOverTls) {
  ASSERT_TRUE(pxtest::MakeTestCertificate(dir));
  px::SetSmtpCaFileForTests(dir.file("cert.pem"));
  {
    SmtpServer plain(dir, "autore@parolix.example", "Segreta7");
    ASSERT_TRUE(plain.ready());
    // The server offers no STARTTLS and the address is not smtps. A password is set, so the client
    // refuses before any login: the output must hold no "tls=" line and no mail.
    WriteIni(plain.port(), "Segreta7");
    std::string why;
    EXPECT_FALSE(px::InviaEMailDiErrore2("in chiaro", "", "", "", "A005", &why));
    EXPECT_NE(why.find("non offre STARTTLS"), std::string::npos) << why;
    EXPECT_NE(why.find("PasswordEMailPx"), std::string::npos) << why;
    EXPECT_NE(Log().find("rapporto non inviato"), std::string::npos);
    // The server notes every login it sees as "AUTH <mechanism> tls=...".
    const std::string got = plain.output("tls=", 1500);
    EXPECT_EQ(got.find("tls="), std::string::npos) << got;
    EXPECT_EQ(got.find("in chiaro"), std::string::npos) << got;
  }
  {
    SmtpServer smtps(dir, "autore@parolix.example", "Segreta7", pxtest::SmtpTls::Smtps);
    ASSERT_TRUE(smtps.ready());
    WriteIni(smtps.port(), "Segreta7", "smtps://127.0.0.1");
    std::string why;
    EXPECT_TRUE(px::InviaEMailDiErrore2("cifrato dall'inizio", "", "", "", "A006", &why)) << why;
    const std::string got = smtps.output();
    EXPECT_NE(got.find("AUTH PLAIN tls=True"), std::string::npos) << got;
    EXPECT_NE(got.find("cifrato dall'inizio"), std::string::npos) << got;
  }
  // This clears the test certificate so that tests run later in the process do not use it.
  px::SetSmtpCaFileForTests("");
}

// Neither case can deliver: one has an empty server name, and the other uses a port from FreePort
// with no listener. Both must fail with a reason and leave the report in the log.
TEST_F(ErrorMail, UnsentReportGoesToTheLog) {
  struct Case {
    const char* name;
    std::string server;
    int port;
  } cases[] = {
      {"no server set", "", 25},
      {"nobody listening", "127.0.0.1", FreePort()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is removed before each case so the checks see only that case's entry.
    std::filesystem::remove(dir.path + "PxLogFile.txt");
    WriteIni(c.port, "Segreta7", c.server);
    std::string why;
    EXPECT_FALSE(px::InviaEMailDiErrore2("il database non si apre", "a-", "-b-", "A004", "", &why));
    EXPECT_FALSE(why.empty());
    std::string log = Log();
    // The double space comes from the empty fifth argument, which is the subject's error code.
    EXPECT_NE(log.find("Parolix: Errore  - rapporto non inviato"), std::string::npos) << log;
    EXPECT_NE(log.find("il database non si apre"), std::string::npos) << log;
    EXPECT_NE(log.find("Temp--->--->-->-->: A004"), std::string::npos) << log;
    EXPECT_EQ(log.find("Segreta7"), std::string::npos) << log;
  }
}

}  // namespace
