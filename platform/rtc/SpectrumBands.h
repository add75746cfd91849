// The 64 levels of a spectrum event, made from a real spectrum. A level runs
// from kSilentLevel (silence, 90 dB or more below full scale) to 0 (full
// scale), a tenth of the meter for every 9 dB. Levels 0-7 are the octave
// bands centred on 62.5 Hz, 125 Hz, ... 8 kHz, which the panes' meters draw
// as their eight bars; levels 8-63 split the same eight octaves into seven
// bands each, lowest first.
#pragma once

#include <vector>

namespace rtc {

inline constexpr float kSilentLevel = -300.0f;

// `magnitudes`: decibels below full scale of equal-width bins from 0 Hz to
// half of `sampleRate`; `gainDb` is added before the levels are taken.
std::vector<float> SpectrumBands(const std::vector<float>& magnitudes, int sampleRate, float gainDb);
std::vector<float> SilentSpectrum();
// The band of levels 0-7 that holds `hz`, or -1 outside them.
int OctaveBandOf(double hz);

}  // namespace rtc
