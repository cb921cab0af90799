/*
 * Hands out the registered archive folder dialog, or the plain store before one registers.
 */
#include "grid/ui/archive_folder_link.h"
#include "platform/program_state.h"

namespace px {

ArchiveFolderLink& DirArch() { return ProgramLink<ArchiveFolderLink>::Get(); }
void RegisterDirArch(ArchiveFolderLink* dialog) { ProgramLink<ArchiveFolderLink>::Register(dialog); }

}  // namespace px
