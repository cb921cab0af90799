#include "grid/editor_link.h"
#include "grid/program_host.h"
#include "platform/program_state.h"

namespace px {

// Without an editor of its own, the host's Save command tells.
bool GridEditorLink::UserGridModified() const { return Host().SaveEnabled(); }


GridEditorLink& Editor() { return ProgramLink<GridEditorLink>::Get(); }
void RegisterEditor(GridEditorLink* editor) { ProgramLink<GridEditorLink>::Register(editor); }

}  // namespace px
