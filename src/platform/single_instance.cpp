#include "platform/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include "platform/files.h"

namespace px {
namespace {
constexpr char kShowRequest[] = "show\n";
}

SingleInstance::SingleInstance(std::string mutexName, std::string programName, QObject* parent)
    : QObject(parent), mutexName_(std::move(mutexName)), programName_(std::move(programName)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

std::string SingleInstance::RuntimeFolder() {
  // The lock and the socket go only where no one else can reach them: the
  // runtime folder when it is private, else the suite's private temporary folder.
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!dir.isEmpty() && IsPrivateFolder(dir.toStdString())) return QDir(dir).absolutePath().toStdString() + "/";
  return SuiteTempFolder();
}

std::string SingleInstance::LockPath() const { return RuntimeFolder() + mutexName_ + ".lock"; }
std::string SingleInstance::ServerPath() const { return RuntimeFolder() + programName_ + ".sock"; }

bool SingleInstance::TryAcquire() {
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
