/*
 * Gives the toolbar link its default close, which hides the toolbar and closes the browsed group,
 * and finds or registers the toolbar through ProgramLink.
 */
#include "grid/ui/editor/group_toolbar_link.h"

#include "grid/grid_group_file.h"
#include "platform/program_state.h"

namespace px {
void GroupToolbarLink::ChiudiFileGrSch() {
  Hide();
  CloseBrowsedGroup();
}

GroupToolbarLink& GroupToolbar() { return ProgramLink<GroupToolbarLink>::Get(); }
void RegisterGroupToolbar(GroupToolbarLink* toolbar) { ProgramLink<GroupToolbarLink>::Register(toolbar); }

}  // namespace px
