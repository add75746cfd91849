// Synthetic audio spectra: 64 values that move from one interval to the
// next, different for each source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rtc {

inline constexpr int kSpectrumBands = 64;

// `gain` 1 is the level at volume 100; 0 gives silence (all zero).
std::vector<float> SyntheticSpectrum(const std::string& source, int64_t tick, float gain);

}  // namespace rtc
