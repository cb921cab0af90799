/*
 * Builds the launcher's sounds in memory. Tone produces 16-bit samples at 22050 Hz, and Wave puts
 * a 44-byte RIFF header in front of them. Put16 and Put32 write little-endian values, as the wave
 * format needs.
 */
#include "launcher/launcher_sound_files.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace px {
namespace {

constexpr int kRate = 22050;

void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

std::string Wave(const std::vector<int16_t>& samples) {
  // Each mono 16-bit sample takes 2 bytes.
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::string s = "RIFF";
  // The RIFF size is the whole file minus its first 8 bytes: the 36 header bytes that follow plus
  // the data.
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, kRate);
  // Byte rate is samples per second times 2 bytes. The next field, block align, is 2 for one
  // 16-bit channel.
  Put32(s, kRate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
  return s;
}

// A tone that falls from f0 to f1 with a quick decay.
std::vector<int16_t> Tone(double seconds, double f0, double f1, double decay, double volume) {
  // Example: 0.09 s gives 1984 samples, because the fraction is dropped.
  const int n = static_cast<int>(seconds * kRate);
  std::vector<int16_t> out(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The frequency moves linearly from f0 to f1 over the samples. The phase is summed step by
    // step so the sweep has no jumps.
    const double f = f0 + (f1 - f0) * i / n;
    phase += 2 * M_PI * f / kRate;
    // The level ramps up over the first 0.002 s (about 44 samples), so the sound starts without a
    // pop.
    const double attack = std::min(1.0, i / (0.002 * kRate));
    const double v = volume * attack * std::exp(-t * decay) * std::sin(phase);
    out[i] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return out;
}

}  // namespace

// A 90 ms tone from 1400 Hz down to 700 Hz at half volume. The hover tone is shorter, higher and
// quieter.
std::string ClickWave() { return Wave(Tone(0.09, 1400, 700, 45, 0.5)); }
std::string HoverWave() { return Wave(Tone(0.05, 2600, 2200, 70, 0.25)); }

}  // namespace px
