/*
 * Turns spectrum magnitudes in dB into 64 levels: 8 octave bands centred from 62.5 Hz upward, then
 * 7 equal log splits of each octave. Each band's power goes through `Level`, which maps 0 dB and
 * above to 0 and the -90 dB floor to kSilentLevel, linearly; -45 dB gives half of kSilentLevel.
 */
#include "platform/rtc/SpectrumBands.h"

#include "platform/rtc/Spectrum.h"

#include <algorithm>
#include <cmath>

namespace rtc {

namespace {

constexpr double kLowestCentre = 62.5;
constexpr int kOctaves = 8;
constexpr int kSplits = 7;
constexpr double kFloorDb = -90.0;

// Power sum of the bins whose centres fall in [low, high); the bin holding
// the middle when none does (the lowest bands are narrower than a bin).
double BandDb(const std::vector<float>& magnitudes, double binHz, double low, double high) {
    const int count = static_cast<int>(magnitudes.size());
    double power = 0.0;
    bool any = false;
    for (int bin = std::max(0, static_cast<int>(low / binHz)); bin < count; ++bin) {
        const double centre = (bin + 0.5) * binHz;
        if (centre >= high) {
            break;
        }
        if (centre >= low) {
            // Bins at the spectrum's floor hold nothing: many of them are still silence.
            const float magnitude = magnitudes[static_cast<size_t>(bin)];
            // Converts dB to power before summing: -10 dB adds 0.1.
            power += magnitude > kFloorDb ? std::pow(10.0, magnitude / 10.0) : 0.0;
            any = true;
        }
    }
    if (!any) {
        // Takes the bin at the band's geometric middle.
        const int bin = std::clamp(static_cast<int>(std::sqrt(low * high) / binHz), 0, count - 1);
        return magnitudes[static_cast<size_t>(bin)];
    }
    // A band whose bins all sit at the floor comes out at the floor.
    return power > 0.0 ? 10.0 * std::log10(power) : kFloorDb;
}

float Level(double db) {
    if (!std::isfinite(db) || db <= kFloorDb) {
        return kSilentLevel;
    }
    return static_cast<float>(std::min(0.0, db) * (kSilentLevel / kFloorDb));
}

}  // namespace

std::vector<float> SilentSpectrum() { return std::vector<float>(kSpectrumBands, kSilentLevel); }

int OctaveBandOf(double hz) {
    for (int octave = 0; octave < kOctaves; ++octave) {
        const double centre = kLowestCentre * std::pow(2.0, octave);
        // Uses the same edges as `SpectrumBands`: 1000 Hz falls in octave 4 (707 to 1414 Hz).
        // Anything below about 44 Hz or from about 11314 Hz up gives -1.
        if (hz >= centre / std::sqrt(2.0) && hz < centre * std::sqrt(2.0)) {
            return octave;
        }
    }
    return -1;
}

std::vector<float> SpectrumBands(const std::vector<float>& magnitudes, int sampleRate, float gainDb) {
    std::vector<float> levels = SilentSpectrum();
    if (magnitudes.empty() || sampleRate <= 0) {
        return levels;
    }
    // The magnitudes span 0 to half the rate: 48000 Hz over 512 bins gives 46.875 Hz a bin.
    const double binHz = sampleRate / 2.0 / static_cast<double>(magnitudes.size());
    for (int octave = 0; octave < kOctaves; ++octave) {
        // Octave 0 runs from about 44.2 to 88.4 Hz; at 46.875 Hz a bin, only bin 1 (centre 70.3)
        // falls in it.
        const double low = kLowestCentre * std::pow(2.0, octave) / std::sqrt(2.0);
        const double high = low * 2.0;
        levels[static_cast<size_t>(octave)] = Level(BandDb(magnitudes, binHz, low, high) + gainDb);
        for (int split = 0; split < kSplits; ++split) {
            // Each split is a factor 2^(1/7), about 1.104, wide: 44.2 to 48.8 Hz holds no bin
            // centre and uses the fallback bin.
            const double from = low * std::pow(2.0, static_cast<double>(split) / kSplits);
            const double to = low * std::pow(2.0, static_cast<double>(split + 1) / kSplits);
            levels[static_cast<size_t>(kOctaves + octave * kSplits + split)] =
                Level(BandDb(magnitudes, binHz, from, to) + gainDb);
        }
    }
    return levels;
}

}  // namespace rtc
