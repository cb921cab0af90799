// The grid editor's window events: show, hide, move, size, drops, the
// group toolbar that follows the window.
#include "grid/ui/editor/grid_editor_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <algorithm>

#include "grid/folders.h"
#include "grid/program_host.h"
#include "grid/ui/editor/group_toolbar_link.h"
#include "grid/ui/editor/string_grid.h"
#include "platform/ui/window_placement.h"

namespace px {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// ---------------------------------------------------------------- window events

void TFrmSch::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Laid out before the main bar showed (at start), the grid may not fit
  // under it.
  if (!e->spontaneous()) ResizeUnderMainBar(this, size(), RoomForToolbar());
  StatoFrmSch = isMinimized() ? wsMinimized : wsNormal;
  setAcceptDrops(true);
  SenderSG->setFocus();
  UpdateGroupToolbarVisibility();
}

void TFrmSch::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  StatoFrmSch = wsMinimized;
  UpdateGroupToolbarVisibility();
}

void TFrmSch::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) {
    StatoFrmSch = isMinimized() || !isVisible() ? wsMinimized : wsNormal;
    UpdateGroupToolbarVisibility();
  }
}

void TFrmSch::closeEvent(QCloseEvent* e) {
  if (IsSuiteProgram()) Host().ReleaseSchemaCommand();
  if (StartsWith(Caption(), "PxGrSch")) GroupToolbar().Hide();
  e->accept();  // the window hides; it lives until the program ends
}

bool TFrmSch::GroupCaption() const {
  // A group's grid is captioned by the group's name and its number; a single
  // grid saved under a name like a group's keeps its extension ("PxGrSchI[74].pxs").
  const std::string c = Caption();
  return (StartsWith(c, "PxGrSchI") || StartsWith(c, "PxGrSchO")) && c.find('.') == std::string::npos;
}

void TFrmSch::PlaceGroupToolbar() {
  const QRect f = frameGeometry();
  GroupToolbar().MoveTo(f.left(), f.bottom() + 2);
}

void TFrmSch::UpdateGroupToolbarVisibility() {
  if (!GroupCaption() || jobGoing_) {
    GroupToolbar().Hide();
    return;
  }
  if (isVisible() && !isMinimized()) {
    PlaceGroupToolbar();
    GroupToolbar().Show();
  } else {
    GroupToolbar().Hide();
  }
}

void TFrmSch::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // At the full height of the screen the grid keeps its proportions.
  if (QScreen* s = screen(); s && HeigthDivWidth > 0 && height() >= s->availableGeometry().height()) {
    int w = width(), h = height();
    if (w > h / HeigthDivWidth) w = int(std::lround(h / HeigthDivWidth));
    if (h > w * HeigthDivWidth) h = int(std::lround(w * HeigthDivWidth));
    if (w != width() || h != height()) resize(w, h);
  }
  if (GroupCaption()) PlaceGroupToolbar();
}

void TFrmSch::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceSpareRoom();
  if (!GroupCaption()) return;
  UpdateGroupToolbarVisibility();
  if (QScreen* s = screen(); s && height() >= s->availableGeometry().height() && GroupToolbar().IsVisible())
    resize(width(), height() - GroupToolbar().Height());
}

void TFrmSch::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() && !jobGoing_) e->acceptProposedAction();
  else e->ignore();
}

void TFrmSch::dropEvent(QDropEvent* e) {
  std::vector<std::string> paths;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) paths.push_back(u.toLocalFile().toStdString());
  e->acceptProposedAction();
  FormDropFiles(paths);
}

bool TFrmSch::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && Hint.empty()) return true;
  return QWidget::event(e);
}

}  // namespace px
