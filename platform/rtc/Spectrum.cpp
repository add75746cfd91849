/*
 * Makes each band a sine in tick and band index, offset by a phase taken from the source's hash (0
 * to 6.27 radians), so each source moves differently. Upper bands are tilted down to about half,
 * and values run from `gain` to 100 times `gain`.
 */
#include "platform/rtc/Spectrum.h"

#include <cmath>
#include <functional>

namespace rtc {

std::vector<float> SyntheticSpectrum(const std::string& source, int64_t tick, float gain) {
    std::vector<float> spectrum(kSpectrumBands, 0.0f);
    if (gain <= 0.0f) {
        return spectrum;
    }
    const double phase = static_cast<double>(std::hash<std::string>{}(source) % 628) / 100.0;
    for (int band = 0; band < kSpectrumBands; ++band) {
        const double wave = 0.5 + 0.5 * std::sin(phase + 0.45 * static_cast<double>(tick) + 0.3 * band);
        const double tilt = 1.0 - static_cast<double>(band) / (2.0 * kSpectrumBands);
        spectrum[band] = static_cast<float>(gain * (1.0 + 99.0 * wave * tilt));
    }
    return spectrum;
}

}  // namespace rtc
