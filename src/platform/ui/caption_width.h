#pragma once
// The width a window needs for its whole caption in the window manager's
// title bar. The bar also holds the manager's icon and three buttons, and a
// title centred in it needs the buttons' room on both sides: in all about
// five times the bar's height beside the text, taken in the application's
// font made bold.
class QEvent;
class QWidget;

namespace px {

int CaptionWidth(const QWidget* w);
// A change of a window's title, font or style: its caption's width may change.
bool ChangesCaptionWidth(const QEvent* e);

}  // namespace px
