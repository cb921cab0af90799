#pragma once
// A real SMTP server on 127.0.0.1 (aiosmtpd), started by a test and stopped
// when it goes out of scope. Each message is printed raw, then decoded by
// Python's own mail parser (an independent reading of what was sent):
//   MAIL FROM:<a> RCPT:<b>
//   <raw message>
//   ---DECODED---
//   SUBJECT:<subject> / FROM:<from header> / BODY: / <body text>
//   ---END---
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <string>

#include "test_support.h"

namespace pxtest {

inline constexpr char kSmtpServerScript[] = R"PY(
import sys, ssl, email, email.policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

port = int(sys.argv[1])
user = sys.argv[2].encode() if sys.argv[2] else None
password = sys.argv[3].encode()
tls = sys.argv[4]  # "", "starttls" or "smtps"

class Printer:
    async def handle_DATA(self, server, session, envelope):
        out = sys.stdout
        out.write("MAIL FROM:%s RCPT:%s\n" % (envelope.mail_from, ",".join(envelope.rcpt_tos)))
        out.write(envelope.content.decode("utf-8", "replace"))
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        out.write("\n---DECODED---\nSUBJECT:%s\nFROM:%s\nBODY:\n%s" % (msg["subject"], msg["from"], msg.get_content().replace("\r\n", "\n")))
        out.write("\n---END---\n")
        out.flush()
        return "250 OK"

def check(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
    encrypted = server.transport.get_extra_info("ssl_object") is not None
    sys.stdout.write("AUTH %s tls=%s\n" % (mechanism, encrypted))
    sys.stdout.flush()
    return AuthResult(success=ok, handled=False)

kwargs = {}
if tls:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[5], sys.argv[6])
    if tls == "starttls":
        kwargs.update(tls_context=context, require_starttls=True)
    else:
        kwargs.update(ssl_context=context)
if user is not None:
    kwargs.update(authenticator=check, auth_required=True, auth_require_tls=tls == "starttls")
c = Controller(Printer(), hostname="127.0.0.1", port=port, **kwargs)
c.start()
print("READY", flush=True)
sys.stdin.read()
c.stop()
)PY";

inline int FreePort() {
  QTcpServer s;
  if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
  int port = s.serverPort();
  s.close();
  return port;
}

// A certificate for 127.0.0.1 and its key, made with openssl in dir
// ("cert.pem", "key.pem"), for a server that speaks TLS.
inline bool MakeTestCertificate(const TempDir& dir) {
  QProcess openssl;
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            QString::fromStdString(dir.file("key.pem")), "-out",
                            QString::fromStdString(dir.file("cert.pem"))});
  return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
         openssl.exitCode() == 0;
}

enum class SmtpTls { None, StartTls, Smtps };

class SmtpServer {
 public:
  // With a user, the server requires that login (after STARTTLS when it
  // offers it). TLS takes the certificate of MakeTestCertificate in dir.
  explicit SmtpServer(const TempDir& dir, const std::string& user = {},
                      const std::string& password = {}, SmtpTls tls = SmtpTls::None) {
    port_ = FreePort();
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PYTHONUNBUFFERED", "1");
    proc_.setProcessEnvironment(env);
    proc_.setProcessChannelMode(QProcess::MergedChannels);
    WriteFile(dir.file("smtp_server.py"), kSmtpServerScript);
    QStringList args{QString::fromStdString(dir.file("smtp_server.py")), QString::number(port_)};
    args << QString::fromStdString(user) << QString::fromStdString(password)
         << (tls == SmtpTls::None ? "" : tls == SmtpTls::StartTls ? "starttls" : "smtps")
         << QString::fromStdString(dir.file("cert.pem")) << QString::fromStdString(dir.file("key.pem"));
    proc_.start("/usr/bin/python3", args);
    if (!proc_.waitForStarted(5000)) return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && proc_.state() == QProcess::Running) {
      QTcpSocket probe;
      probe.connectToHost(QHostAddress::LocalHost, port_);
      if (probe.waitForConnected(200)) {
        probe.abort();
        ready_ = true;
        return;
      }
      QThread::msleep(100);
    }
  }
  ~SmtpServer() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.terminate();
      if (!proc_.waitForFinished(3000)) {
        proc_.kill();
        proc_.waitForFinished(3000);
      }
    }
  }
  bool ready() const { return ready_; }
  int port() const { return port_; }
  // What the server printed, waiting up to a few seconds for `marker`.
  std::string output(const std::string& marker = "---END---", int waitMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < waitMs && !out_.contains(QByteArray::fromStdString(marker))) {
      proc_.waitForReadyRead(200);
      out_ += proc_.readAll();
    }
    out_ += proc_.readAll();
    return out_.toStdString();
  }

 private:
  QProcess proc_;
  QByteArray out_;
  int port_ = 0;
  bool ready_ = false;
};

}  // namespace pxtest
