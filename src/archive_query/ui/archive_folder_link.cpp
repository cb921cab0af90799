/*
 * DirArch() answers with the registered dialog, or else with a local default store; unregistering
 * resets that store to a fresh default.
 */
#include "archive_query/ui/archive_folder_link.h"

namespace px {
namespace {
ArchiveFolderLink g_store;
ArchiveFolderLink* g_dialog = nullptr;
}  // namespace

ArchiveFolderLink& DirArch() { return g_dialog ? *g_dialog : g_store; }
void RegisterDirArch(ArchiveFolderLink* dialog) {
  g_dialog = dialog;
  if (!dialog) g_store = ArchiveFolderLink();
}

}  // namespace px
