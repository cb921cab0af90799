#pragma once
// The launcher's short sounds, played from the sound folder without waiting.
// A sound that cannot be played (missing file, no sound device, a format the
// player refuses) is reported once per run; after that the sounds stay
// silent and every action goes on.
#include <QObject>
#include <map>
#include <string>
#include <vector>

class QSoundEffect;

namespace px {

inline constexpr char kClickSound[] = "FLAT_1.wav";
inline constexpr char kHoverSound[] = "SIDE_press.wav";

class TLauncherSounds : public QObject {
 public:
  explicit TLauncherSounds(QObject* parent = nullptr);

  // Plays FileSuono of the sound folder (FD().SoundFolder).
  void EmettiSuono(const std::string& FileSuono);

  // What was asked to play, in order (tests read it).
  const std::vector<std::string>& Played() const { return played_; }
  bool FailureReported() const { return reported_; }

 private:
  void Report(int code, const std::string& text);
  std::map<std::string, QSoundEffect*> effects_;
  std::vector<std::string> played_;
  bool reported_ = false;
};

}  // namespace px
