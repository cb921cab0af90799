/*
 * Host() returns the registered host, or a default one when none is registered, so callers never
 * see null.
 */
#include "platform/program_host.h"

namespace px {
namespace {
ProgramHost g_null;
ProgramHost* g_host = nullptr;
}  // namespace

ProgramHost& Host() { return g_host ? *g_host : g_null; }
void RegisterHost(ProgramHost* host) { g_host = host; }

}  // namespace px
