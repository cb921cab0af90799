#pragma once
// The running program's state. Every unit keeps its state here, one instance
// per running program, made at first use; one reset brings them all back to
// a program start and drops every window link the program registered. Each
// test fixture calls ResetProgramState().
//
// A unit's state: `Folders& FD() { return UnitState<Folders>(); }`.
// A link from shared code to a window (the editor, the group toolbar, the
// program's main window): `ProgramLink<GridEditorLink>`; the window registers
// itself, and until then (and after a reset) a stand-in of the link's own
// type answers with its default bodies.
#include <functional>
#include <vector>

namespace px {

class ProgramState {
 public:
  static ProgramState& Current();
  // Every unit's state back to its start value; every link dropped.
  void Reset();
  // Taken by UnitState when a unit first makes its state.
  void OnReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }

 private:
  std::vector<std::function<void()>> resets_;
};

inline void ResetProgramState() { ProgramState::Current().Reset(); }

// The running program's state of type T, reset to T() with the program's.
template <class T>
T& UnitState() {
  static T* const state = [] {
    T* s = new T();
    ProgramState::Current().OnReset([s] { *s = T(); });
    return s;
  }();
  return *state;
}

template <class Link>
class ProgramLink {
 public:
  static Link& Get() {
    Slot& s = UnitState<Slot>();
    return s.registered ? *s.registered : s.standIn;
  }
  // nullptr drops the window and puts a fresh stand-in in its place.
  static void Register(Link* link) {
    Slot& s = UnitState<Slot>();
    s.registered = link;
    if (!link) s.standIn = Link();
  }
  // Drops the window only when it is the one registered (a destructor's
  // call, after a later window or a reset took its place).
  static void Drop(Link* link) {
    if (UnitState<Slot>().registered == link) Register(nullptr);
  }

 private:
  struct Slot {
    Link* registered = nullptr;
    Link standIn{};
  };
};

}  // namespace px
