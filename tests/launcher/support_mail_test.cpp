// The support mail window against a real SMTP server on 127.0.0.1.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "grid/smtp_mail.h"
#include "launcher/ui/support_mail_window.h"
#include "launcher_fixture.h"
#include "smtp_test_server.h"

namespace pxtest {
namespace {

class SupportMail : public LauncherTree {
 protected:
  // The window of a started launcher, with the given fields filled in.
  px::TFrm2PPx& Window(const std::string& from, const std::string& subject, const std::string& text) {
    auto& w = *Start().Frm2PPx;
    w.show();
    w.EMailDa->setText(QString::fromStdString(from));
    w.EMailOggetto->setText(QString::fromStdString(subject));
    w.EMailTesto->setPlainText(QString::fromStdString(text));
    return w;
  }
  void ExpectSent(const px::TFrm2PPx& w) {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Il messaggio è stato inviato."});
    EXPECT_FALSE(w.isVisible());
  }
  // The decoded part of what the server printed for the one message (the
  // body ends with its last line's break, then the server's own).
  static std::string Decoded(const std::string& out) {
    auto at = out.find("---DECODED---\n");
    return at == std::string::npos ? std::string() : out.substr(at + 14);
  }
};

TEST_F(SupportMail, SentWithoutLoginKeepsTheFieldsAndHides) {
  SmtpServer server(dir);
  ASSERT_TRUE(server.ready());
  WriteIni(server.port());
  auto& w = Window("Mario Rossi", "Domanda", "Buongiorno,\ncome si stampa?\n");
  w.BMailInvia->click();
  ExpectSent(w);
  const std::string out = server.output();
  EXPECT_NE(out.find("RCPT:supporto@parolix.example"), std::string::npos) << out;
  EXPECT_NE(Decoded(out).find("SUBJECT:Domanda\nFROM:Mario Rossi <supporto@parolix.example>\nBODY:\n"
                              "Buongiorno,\ncome si stampa?\n\n---END---"),
            std::string::npos)
      << out;
  // Shown again, the window still holds the mail.
  EXPECT_EQ(w.EMailOggetto->text().toStdString(), "Domanda");
  EXPECT_EQ(w.EMailTesto->toPlainText().toStdString(), "Buongiorno,\ncome si stampa?\n");
}

TEST_F(SupportMail, LoginFromTheSettingsAndAnItalianSubject) {
  // A login goes only over TLS: the server offers STARTTLS.
  ASSERT_TRUE(MakeTestCertificate(dir));
  px::SetSmtpCaFileForTests(dir.file("cert.pem"));
  SmtpServer server(dir, "supporto@parolix.example", "k3y8pz2q", SmtpTls::StartTls);
  ASSERT_TRUE(server.ready());
  WriteIni(server.port(), "k3y8pz2q");
  auto& w = Window("Niccolò", "Perché l'indice è già vecchio? Più lungo di settantacinque caratteri, così",
                   "Grazie.");
  w.BMailInvia->click();
  ExpectSent(w);
  const std::string out = server.output();
  EXPECT_NE(Decoded(out).find("SUBJECT:Perché l'indice è già vecchio? Più lungo di settantacinque "
                              "caratteri, così\nFROM:Niccolò <supporto@parolix.example>"),
            std::string::npos)
      << out;
  for (const auto& line : QString::fromStdString(out.substr(out.find("Date: "), out.find("---DECODED---") - out.find("Date: "))).split("\n"))
    EXPECT_LE(line.size(), 80) << line.toStdString();

  // A wrong password: the error box, the window stays with its fields, and
  // the password is shown nowhere.
  boxes.boxes.clear();
  WriteIni(server.port(), "sbagliata");
  w.show();
  w.BMailInvia->click();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("non è stato inviato"), std::string::npos);
  EXPECT_EQ(BoxTexts()[0].find("sbagliata"), std::string::npos);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.EMailTesto->toPlainText().toStdString(), "Grazie.");
}

TEST_F(SupportMail, SenderAndSubjectCannotAddHeaders) {
  SmtpServer server(dir);
  ASSERT_TRUE(server.ready());
  WriteIni(server.port());
  auto& w = Window("Mario\r\nBcc: altri@example.org", "Ciao\nX-Spam: si", "testo");
  w.BMailInvia->click();
  ExpectSent(w);
  const std::string out = server.output();
  const std::string raw = out.substr(0, out.find("---DECODED---"));
  EXPECT_EQ(raw.find("\nBcc:"), std::string::npos) << out;
  EXPECT_EQ(raw.find("\nX-Spam:"), std::string::npos) << out;
  EXPECT_NE(out.find("RCPT:supporto@parolix.example\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("altri@example.org\n"), std::string::npos) << out;
}

// Control characters, a NUL among them, cannot travel in a header: they
// are dropped from the sender's name and the subject, and the mail goes.
TEST_F(SupportMail, ANulInTheSubjectIsDropped) {
  SmtpServer server(dir);
  ASSERT_TRUE(server.ready());
  WriteIni(server.port());
  auto& w = Window(std::string("Ma\0rio\x01", 7), std::string("Ciao\0 mondo\x1b\x7f", 13), "testo");
  w.BMailInvia->click();
  ExpectSent(w);
  const std::string out = server.output();
  EXPECT_EQ(out.find('\0'), std::string::npos);
  EXPECT_NE(Decoded(out).find("SUBJECT:Ciao mondo\n"), std::string::npos) << out;
  EXPECT_NE(Decoded(out).find("FROM:Mario <"), std::string::npos) << out;
}

TEST_F(SupportMail, LongTextArrivesWhole) {
  SmtpServer server(dir);
  ASSERT_TRUE(server.ready());
  WriteIni(server.port());
  // Past 256 lines, a line past what SMTP carries, and a lone dot.
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "riga " + std::to_string(i) + "\n";
  text += std::string(1500, 'x') + " = fine\n.\nultima";
  auto& w = Window("", "", text);
  w.BMailInvia->click();
  ExpectSent(w);
  const std::string out = server.output();
  EXPECT_NE(Decoded(out).find("SUBJECT:\nFROM:supporto@parolix.example\nBODY:\n" + text + "\n\n---END---"),
            std::string::npos)
      << Decoded(out).substr(0, 120) << "..." << out.substr(out.size() - 300);
}

TEST_F(SupportMail, EmptyTextSendsNothingAndNoServerIsAnError) {
  SmtpServer server(dir);
  ASSERT_TRUE(server.ready());
  WriteIni(server.port());
  auto& w = Window("Mario", "vuoto", "");
  w.BMailInvia->click();
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(server.output("---END---", 800).find("MAIL FROM"), std::string::npos);

  // A single empty line is a mail.
  w.EMailTesto->setPlainText("\n");
  w.BMailInvia->click();
  ExpectSent(w);
  EXPECT_NE(Decoded(server.output()).find("BODY:\n\n\n---END---"), std::string::npos);

  // Nobody listening: reported, the window stays.
  boxes.boxes.clear();
  WriteIni(FreePort());
  w.show();
  w.BMailInvia->click();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(boxes.boxes.back().title, "Errore!!");
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace pxtest
