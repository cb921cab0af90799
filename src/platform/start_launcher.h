#pragma once

namespace px {

// Starts the launcher beside the running program and ends this one.
void StartLauncher();

}  // namespace px
