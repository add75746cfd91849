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

// The spectrum element the pipelines measure with, every 100 ms. 513 bands
// make its transform 1024 samples long, a power of two: 512 bands make it
// 1022 = 2 x 7 x 73 long, which costs several times as much per block.
inline constexpr char kSpectrumElement[] = "spectrum bands=513 threshold=-90 interval=100000000 post-messages=true";

// `magnitudes`: decibels below full scale of equal-width bins from 0 Hz to
// half of `sampleRate`; `gainDb` is added before the levels are taken.
std::vector<float> SpectrumBands(const std::vector<float>& magnitudes, int sampleRate, float gainDb);
std::vector<float> SilentSpectrum();
// The band of levels 0-7 that holds `hz`, or -1 outside them.
int OctaveBandOf(double hz);

}  // namespace rtc
