#pragma once
// Keeps files read whole in memory while they do not change on disk. A job
// asks for the same archive or table thousands of times; each ask costs one
// stat instead of a read. A file counts as unchanged while its device, inode,
// size and modification time stay the same (writers replace files by
// renaming, which gives a new inode).
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/files.h"

namespace px {

struct FileStamp {
  uint64_t dev = 0, ino = 0;
  int64_t size = -1;
  int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// Stamp of the file at path (found under another case too) and its real
// path; false when there is no such regular file.
inline bool StampFile(const std::string& path, FileStamp& stamp, std::string& realPath) {
  struct stat st;
  realPath = path;
  if (::stat(path.c_str(), &st) != 0) {
    realPath = FindFileAnyCase(path);
    if (realPath == path || ::stat(realPath.c_str(), &st) != 0) return false;
  }
  if (!S_ISREG(st.st_mode)) return false;
  stamp.dev = st.st_dev;
  stamp.ino = st.st_ino;
  stamp.size = st.st_size;
  stamp.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// A cache of values made from files, keyed by the path asked for. Entries
// past the byte budget are dropped, least recently used first.
template <class T>
class StampedCache {
 public:
  explicit StampedCache(int64_t budgetBytes) : budget_(budgetBytes) {}

  // The cached value when the file is unchanged; otherwise load(realPath,
  // stamp) makes a new one (it may throw; nothing is cached then). `missing`
  // is called when the file does not exist and must throw.
  std::shared_ptr<const T> Get(const std::string& key, const std::string& path,
                               const std::function<std::shared_ptr<const T>(
                                   const std::string& realPath, const FileStamp&)>& load,
                               const std::function<void()>& missing,
                               const std::function<int64_t(const T&)>& weight) {
    FileStamp stamp;
    std::string real;
    if (!StampFile(path, stamp, real)) {
      Drop(key);
      missing();
      return nullptr;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = map_.find(key);
      if (it != map_.end() && it->second.stamp == stamp) {
        lru_.splice(lru_.begin(), lru_, it->second.pos);
        return it->second.value;
      }
    }
    auto value = load(real, stamp);
    std::lock_guard<std::mutex> lock(mutex_);
    DropLocked(key);
    lru_.push_front(key);
    int64_t w = weight(*value);
    map_[key] = Entry{stamp, value, w, lru_.begin()};
    used_ += w;
    while (used_ > budget_ && lru_.size() > 1) {
      std::string oldest = lru_.back();
      DropLocked(oldest);
    }
    return value;
  }

  void Drop(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    DropLocked(key);
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    map_.clear();
    lru_.clear();
    used_ = 0;
  }

 private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const T> value;
    int64_t weight = 0;
    std::list<std::string>::iterator pos;
  };
  void DropLocked(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    used_ -= it->second.weight;
    lru_.erase(it->second.pos);
    map_.erase(it);
  }

  int64_t budget_;
  int64_t used_ = 0;
  std::mutex mutex_;
  std::list<std::string> lru_;
  std::unordered_map<std::string, Entry> map_;
};

}  // namespace px
