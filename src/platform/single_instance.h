#pragma once
// One running copy: stands in for the named mutex and for the message that
// brings the running copy forward. The lock is a QLockFile named after the
// mutex in the user's runtime folder (or, when that is not private, in the
// user's own folder under the home folder), so the programs that share a
// mutex name exclude one another; each program also listens on a local socket named
// after itself, through which a second start of the same program asks it to
// come forward. A lock left by a crashed run is taken over (QLockFile sees
// that its process is gone).
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/files.h"

class QLocalServer;
class QLockFile;

namespace px {

// The mutex name that programs 1, 2 and 4 share.
inline constexpr char kOneCopyMutex[] = "OneCopyMutex";

class SingleInstance : public QObject {
 public:
  // mutexName: the lock shared by the programs that exclude one another;
  // programName: the local server of this program ("Parolix4").
  SingleInstance(std::string mutexName, std::string programName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock. True: this is the only running copy; it then listens for
  // a later start of the same program and calls the handler set below.
  bool TryAcquire();
  // A later start: asks the running copy of this program, if there is one,
  // to come forward. Returns whether it answered.
  bool AskRunningToShow(int timeoutMs = 1000);
  // Called in the running copy when a later start asks it to come forward.
  void SetShowHandler(std::function<void()> handler) { onShow_ = std::move(handler); }

  // The per-user folder that holds the lock and the socket ("" when none can
  // be had: TryAcquire then says so and refuses the start; why tells what
  // failed on the way to the folder under the home folder).
  static std::string RuntimeFolder(std::optional<WayFault>* why = nullptr);
  std::string LockPath() const;
  std::string ServerPath() const;

 private:
  void Listen();

  std::string mutexName_;
  std::string programName_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
  std::function<void()> onShow_;
};

}  // namespace px
