/*
 * Draws the launcher's pictures with QPainter instead of loading image files. The logo is drawn on
 * a transparent 66 x 66 image, and the help-video still draws SuitePicture under a play button and
 * a caption.
 */
#include "launcher/ui/launcher_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "grid/ui/dialogs/splash_window.h"

namespace px {

// The highlighted form only lightens the blue to 125%. The window scales the image down to 33 x
// 33.
QImage FacebookLogo(bool highlighted) {
  QImage img(66, 66, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(highlighted ? QColor(66, 103, 178).lighter(125) : QColor(66, 103, 178));
  p.drawRoundedRect(QRectF(1, 1, 64, 64), 12, 12);
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(50);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(14, 10, 52, 58), Qt::AlignCenter, "f");
  return img;
}

QPixmap HelpVideoStill(QSize size) {
  QPixmap pm(size);
  pm.fill(QColor(24, 24, 32));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Example: a 200 x 150 label gives a cell of 150 / 9 = 16 px. The size never drops below 8 px.
  const int cell = std::max(8, std::min(size.width(), size.height()) / 9);
  const QPixmap grid = SuitePicture(cell);
  p.setOpacity(0.55);
  // The grid is centred but raised by half a cell. The play button's centre below uses the same
  // offset, so both line up.
  p.drawPixmap((size.width() - grid.width()) / 2, (size.height() - grid.height()) / 2 - cell / 2, grid);
  p.setOpacity(1);
  const QPointF c(size.width() / 2.0, size.height() / 2.0 - cell / 2.0);
  const double r = cell * 1.2;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 30, 30, 230));
  p.drawEllipse(c, r, r);
  QPainterPath play;
  // The triangle points right, with its tip 0.55 radius from the centre and its base 0.35 radius
  // behind it.
  play.moveTo(c + QPointF(-r * 0.35, -r * 0.5));
  play.lineTo(c + QPointF(r * 0.55, 0));
  play.lineTo(c + QPointF(-r * 0.35, r * 0.5));
  play.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(play);
  QFont f("DejaVu Sans");
  // The caption uses the bottom fifth of the picture, with a font of at least 11 px.
  f.setPixelSize(std::max(11, size.height() / 16));
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, size.height() - size.height() / 5, size.width(), size.height() / 5),
             Qt::AlignCenter, "Video: come creare un cruciverba");
  return pm;
}

}  // namespace px
