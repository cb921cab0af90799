/*
 * Translates Qt key events into the Windows virtual-key codes of an Italian keyboard, and maps
 * navigation codes back to Qt keys. VirtualKeyCode tries keypad symbols first when the keypad flag
 * is set, then letters, digits, function keys and named keys, and finally MainAreaCode, which
 * recognises typing-area keys by the symbol they give. KeyShiftState reads the modifier flags
 * separately, so a key's code never depends on Shift. No state is kept between calls.
 */
#include "platform/keys.h"

#include <QKeyEvent>

namespace px {

namespace {

// Keys of the typing area, by the symbol they give with or without Shift on
// an Italian keyboard.
int MainAreaCode(int key) {
  // Both symbols of a key give the same code: Qt::Key_Exclam gives '1' (49) just as the digit 1
  // does. Any key not listed gives 0, which VirtualKeyCode passes on unchanged.
  switch (key) {
    // Digit row: the digits and their shifted symbols.
    case Qt::Key_Equal: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_QuoteDbl: return '2';
    case Qt::Key_sterling: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_Ampersand: return '6';
    case Qt::Key_Slash: return '7';
    case Qt::Key_ParenLeft: return '8';
    case Qt::Key_ParenRight: return '9';
    case Qt::Key_Apostrophe:
    case Qt::Key_Question: return vk::Oem4;
    case Qt::Key_Igrave:
    case Qt::Key_AsciiCircum: return vk::Oem6;
    case Qt::Key_Egrave:
    case Qt::Key_Eacute:
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return vk::Oem1;
    // Plus, Asterisk, Slash, Minus, Period and Comma also appear in KeypadCode; they reach this
    // table only when the event lacks the keypad flag.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return vk::OemPlus;
    case Qt::Key_Ograve:
    case Qt::Key_Ccedilla:
    case Qt::Key_At: return vk::Oem3;
    case Qt::Key_Agrave:
    case Qt::Key_degree:
    case Qt::Key_NumberSign: return vk::Oem7;
    case Qt::Key_Ugrave:
    case Qt::Key_section: return vk::Oem2;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return vk::Oem5;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon: return vk::OemComma;
    case Qt::Key_Period:
    case Qt::Key_Colon: return vk::OemPeriod;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return vk::OemMinus;
    case Qt::Key_Less:
    case Qt::Key_Greater: return vk::Oem102;
    default: return 0;
  }
}

// Returns -1 rather than 0 for a key that is not a keypad symbol, so the caller can go on to the
// ordinary mapping. Keypad Enter and the keypad's arrow keys take that path.
int KeypadCode(int key) {
  // Qt's digit keys are contiguous, so keypad 7 gives Numpad0 + 7 = 103.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return vk::Numpad0 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return vk::Multiply;
    case Qt::Key_Plus: return vk::Add;
    case Qt::Key_Minus: return vk::Subtract;
    case Qt::Key_Period:
    case Qt::Key_Comma: return vk::Decimal;
    case Qt::Key_Slash: return vk::Divide;
    default: return -1;  // not a keypad symbol: the key's own code
  }
}

}  // namespace

int VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // With the keypad flag, a digit or operator gets its keypad code; without it, the same Qt key
  // gives the main-area code further down.
  if (event.modifiers() & Qt::KeypadModifier) {
    int code = KeypadCode(key);
    if (code >= 0) return code;
  }
  // Key_A to Key_Z are contiguous in Qt, so Key_C gives 'A' + 2 = 67.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  // Key_F5 gives 112 + 4 = 116, and Key_F24 gives 135, matching vk::F24.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vk::F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; it gets the Tab code, and the Shift comes from
    // KeyShiftState.
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt:
    // Alt and AltGr share one code, just as KeyShiftState sets alt for both.
    case Qt::Key_AltGr: return vk::Menu;
    case Qt::Key_Pause: return vk::Pause;
    case Qt::Key_CapsLock: return vk::Capital;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Print: return vk::Snapshot;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_NumLock: return vk::NumLock;
    case Qt::Key_ScrollLock: return vk::Scroll;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    default: break;
  }
  // Every key not matched above is looked up by its symbol; 0 means the key has no code.
  return MainAreaCode(key);
}

// Only four flags are copied, so the keypad modifier never shows up in the result.
KeyShift KeyShiftState(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  KeyShift s;
  s.shift = m & Qt::ShiftModifier;
  s.ctrl = m & Qt::ControlModifier;
  s.alt = m & Qt::AltModifier;
  s.meta = m & Qt::MetaModifier;
  // A modifier key counts as held while it goes down, as Windows reports it.
  switch (event.key()) {
    case Qt::Key_Shift: s.shift = true; break;
    case Qt::Key_Control: s.ctrl = true; break;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: s.alt = true; break;
    case Qt::Key_Meta: s.meta = true; break;
    default: break;
  }
  return s;
}

// This is the inverse of VirtualKeyCode for the eight navigation codes only. Any other code,
// including the keypad codes, gives 0.
int QtKeyForVirtualKey(int code) {
  switch (code) {
    case vk::Left: return Qt::Key_Left;
    case vk::Right: return Qt::Key_Right;
    case vk::Up: return Qt::Key_Up;
    case vk::Down: return Qt::Key_Down;
    case vk::Home: return Qt::Key_Home;
    case vk::End: return Qt::Key_End;
    case vk::Prior: return Qt::Key_PageUp;
    case vk::Next: return Qt::Key_PageDown;
    default: return 0;
  }
}

}  // namespace px
