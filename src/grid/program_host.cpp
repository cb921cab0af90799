/*
 * Host and RegisterHost get and set the ProgramHost that ProgramLink holds.
 */
#include "grid/program_host.h"
#include "platform/program_state.h"

namespace px {

ProgramHost& Host() { return ProgramLink<ProgramHost>::Get(); }
void RegisterHost(ProgramHost* host) { ProgramLink<ProgramHost>::Register(host); }

}  // namespace px
