#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <cstdlib>

#include "platform/files.h"
#include "platform/messages.h"

namespace px {
namespace {
constexpr char kShowRequest[] = "show\n";

// Where the lock would have gone, for the message.
std::string NoLockFolderText() {
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "~") + "/.cache/Parolix";
}
}  // namespace

SingleInstance::SingleInstance(std::string mutexName, std::string programName, QObject* parent)
    : QObject(parent), mutexName_(std::move(mutexName)), programName_(std::move(programName)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

std::string SingleInstance::RuntimeFolder(std::optional<WayFault>* why) {
  // One place that every start of the user finds and no one else can hold:
  // the runtime folder when it is private all the way, else the user's own
  // folder under the home folder, checked the same way. Never one made per
  // start, nor the folder Qt would make in the temporary folder, which others
  // can take first.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && IsPrivateFolder(runtime.toStdString()) &&
      OthersCannotChange(runtime.toStdString()))
    return QDir(QString::fromLocal8Bit(runtime)).absolutePath().toStdString() + "/";
  return HomeSuiteFolder(why);
}

std::string SingleInstance::LockPath() const { return RuntimeFolder() + mutexName_ + ".lock"; }
std::string SingleInstance::ServerPath() const { return RuntimeFolder() + programName_ + ".sock"; }

bool SingleInstance::TryAcquire() {
  if (std::optional<WayFault> why; RuntimeFolder(&why).empty()) {
    // No start could find a lock of this one: none runs. The box names what
    // failed on the way, for the user to mend.
    ShowErrorBox("Impossibile avviare il programma: manca una cartella privata per il blocco "
                 "dei programmi.\n\rCartella: " + NoLockFolderText() +
                 (why ? "\n\r" + WayFaultText(*why) : std::string()));
    return false;
  }
  lock_ = std::make_unique<QLockFile>(QString::fromStdString(LockPath()));
  // A running copy holds the lock for as long as it runs: never stale by age,
  // only when its process is gone.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return false;
  }
  Listen();
  return true;
}

void SingleInstance::Listen() {
  const QString path = QString::fromStdString(ServerPath());
  // Only the lock holder gets here, so a socket file left over is a dead one.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) return;  // the lock alone still keeps one copy
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        while (s->canReadLine()) {
          if (s->readLine() == kShowRequest && onShow_) onShow_();
          s->write("ok\n");
          s->flush();
        }
      });
    }
  });
}

bool SingleInstance::AskRunningToShow(int timeoutMs) {
  if (RuntimeFolder().empty()) return false;
  QLocalSocket s;
  s.connectToServer(QString::fromStdString(ServerPath()));
  if (!s.waitForConnected(timeoutMs)) return false;
  s.write(kShowRequest);
  if (!s.waitForBytesWritten(timeoutMs)) return false;
  const bool answered = s.waitForReadyRead(timeoutMs) && s.readLine() == "ok\n";
  s.disconnectFromServer();
  return answered;
}

}  // namespace px
