#pragma once
// The one translation from Qt's key events to the Windows virtual-key codes of
// an Italian keyboard, so that the grid editor's key handling reads in the
// codes its rules are written in (219 is the key that gives "?" with Shift,
// 49 the key that gives "!").
class QKeyEvent;

namespace px {

// Virtual-key codes used by name.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Pause = 19;
constexpr int Capital = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;  // Page Up
constexpr int Next = 34;   // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Snapshot = 44;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Numpad0 = 96;
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112;
constexpr int F24 = 135;
constexpr int NumLock = 144;
constexpr int Scroll = 145;
constexpr int Oem1 = 186;       // è é [ {
constexpr int OemPlus = 187;    // + * ] }
constexpr int OemComma = 188;   // , ;
constexpr int OemMinus = 189;   // - _
constexpr int OemPeriod = 190;  // . :
constexpr int Oem2 = 191;       // ù §
constexpr int Oem3 = 192;       // ò ç @
constexpr int Oem4 = 219;       // ' ?
constexpr int Oem5 = 220;       // \ |
constexpr int Oem6 = 221;       // ì ^
constexpr int Oem7 = 222;       // à ° #
constexpr int Oem102 = 226;     // < >
}  // namespace vk

// Modifier state as the key handlers test it.
struct KeyShift {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  // Exactly Shift held.
  bool OnlyShift() const { return shift && !ctrl && !alt && !meta; }
};

// Virtual-key code of the key that produced the event (0 when the key has no
// code on an Italian keyboard). Keys are recognised by the symbol they give,
// so "?" and "!" come out as 219 and 49 on other layouts as well.
int VirtualKeyCode(const QKeyEvent& event);
// Modifiers of the event (the keypad flag is not a modifier).
KeyShift KeyShiftState(const QKeyEvent& event);
// The Qt key that performs a navigation code (Left, Right, Up, Down, Home,
// End, Page Up, Page Down); 0 for any other code.
int QtKeyForVirtualKey(int code);

}  // namespace px
