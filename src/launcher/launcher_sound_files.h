#pragma once
// The launcher's two short sounds, made at set-up (none are shipped): 16-bit
// mono PCM wave files.
#include <string>

namespace px {

// The whole file: a short click ("FLAT_1.wav") or a soft hover tick
// ("SIDE_press.wav").
std::string ClickWave();
std::string HoverWave();

}  // namespace px
