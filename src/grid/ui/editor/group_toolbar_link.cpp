#include "grid/ui/editor/group_toolbar_link.h"

#include "grid/grid_group_file.h"

namespace px {
namespace {
GroupToolbarLink g_null;
GroupToolbarLink* g_toolbar = nullptr;
}  // namespace

void GroupToolbarLink::ChiudiFileGrSch() {
  Hide();
  CloseBrowsedGroup();
}

GroupToolbarLink& GroupToolbar() { return g_toolbar ? *g_toolbar : g_null; }
void RegisterGroupToolbar(GroupToolbarLink* toolbar) { g_toolbar = toolbar; }

}  // namespace px
