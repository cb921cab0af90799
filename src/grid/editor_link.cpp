#include "grid/editor_link.h"
#include "platform/program_state.h"

namespace px {

GridEditorLink& Editor() { return ProgramLink<GridEditorLink>::Get(); }
void RegisterEditor(GridEditorLink* editor) { ProgramLink<GridEditorLink>::Register(editor); }

}  // namespace px
