#include "launcher/ui/launcher_sounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "grid/activity_log.h"
#include "grid/folders.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace px {

TLauncherSounds::TLauncherSounds(QObject* parent) : QObject(parent) {}

void TLauncherSounds::Report(int code, const std::string& text) {
  if (reported_) return;
  reported_ = true;
  ShowErrorBox("ErrorCode: " + std::to_string(code) + "\r\n" + text);
}

void TLauncherSounds::EmettiSuono(const std::string& FileSuono) {
  played_.push_back(FileSuono);
  if (reported_) return;
  const std::string path = FindFileAnyCase(FD().SoundFolder + FileSuono);
  if (!FileExistsAnyCase(path)) {
    Report(2, "File non trovato: " + FD().SoundFolder + FileSuono);
    return;
  }
  // A machine without an audio output is common and nothing the user can
  // mend here: note it once in the log instead of a box on every start,
  // which would also catch the click meant for a button.
  if (QMediaDevices::audioOutputs().isEmpty()) {
    reported_ = true;
    AppendActivityLog("ErrorCode: 1 Nessun dispositivo audio disponibile.");
    return;
  }
  QSoundEffect*& effect = effects_[path];
  if (!effect) {
    effect = new QSoundEffect(this);
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect, path] {
      if (effect->status() == QSoundEffect::Error)
        Report(3, "Impossibile riprodurre il file: " + path);
    });
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  }
  if (effect->status() != QSoundEffect::Error) effect->play();
}

}  // namespace px
