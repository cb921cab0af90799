// Makes the launcher's media in an installed tree (none are shipped):
//   pxmedia INSTALL_FOLDER
// writes Sound/FLAT_1.wav, Sound/SIDE_press.wav and the two logos of
// Icone/Facebook/.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "launcher/launcher_sound_files.h"
#include "launcher/ui/launcher_pictures.h"
#include "launcher/ui/launcher_sounds.h"

namespace {

bool Write(const QString& path, const std::string& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) &&
         f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  // An option such as --help is not a folder: making one named after it would litter the caller's folder.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: pxmedia INSTALL_FOLDER\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]) + "/";
  QDir().mkpath(root + "Sound");
  QDir().mkpath(root + "Icone/Facebook");
  bool ok = Write(root + "Sound/" + px::kClickSound, px::ClickWave());
  ok = Write(root + "Sound/" + px::kHoverSound, px::HoverWave()) && ok;
  ok = px::FacebookLogo(false).save(root + "Icone/Facebook/" + px::kFacebookLogoFile) && ok;
  ok = px::FacebookLogo(true).save(root + "Icone/Facebook/" + px::kFacebookLogoHotFile) && ok;
  if (!ok) std::fprintf(stderr, "pxmedia: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
