#include "soundart.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;

// A damped sine: a wooden body rings at a few such partials.
struct TPartial {
    double frequency;
    double amplitude;
    double decay; // seconds to fall to 1/e
};

// Deterministic white noise in -1..1.
double Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return ((state >> 8) & 0xFFFF) / 32767.5 - 1.0;
}

// One knock of wood on wood starting at a time: a short noise burst for the contact and the
// partials of the board ringing after it.
void AddKnock(std::vector<double>& samples, double start, double strength,
              std::initializer_list<TPartial> partials, double noiseLength, std::uint32_t seed) {
    constexpr double twoPi = 2 * std::numbers::pi;
    const auto first = std::size_t(start * kRate);
    double lowPass = 0;
    for (std::size_t i = first; i < samples.size(); ++i) {
        const double t = double(i - first) / kRate;
        double value = 0;
        for (const TPartial& partial : partials) {
            value += partial.amplitude * std::exp(-t / partial.decay) *
                     std::sin(twoPi * partial.frequency * t);
        }
        if (t < noiseLength) {
            // Filtered noise so that the contact sounds dull rather than hissing.
            lowPass += 0.35 * (Noise(seed) - lowPass);
            value += 0.8 * lowPass * (1 - t / noiseLength);
        }
        // A fraction of a millisecond of attack avoids a click at the start.
        value *= std::min(1.0, t * kRate / 12.0);
        samples[i] += strength * value;
    }
}

void AddChime(std::vector<double>& samples, double start, double frequency, double strength) {
    constexpr double twoPi = 2 * std::numbers::pi;
    const auto first = std::size_t(start * kRate);
    for (std::size_t i = first; i < samples.size(); ++i) {
        const double t = double(i - first) / kRate;
        const double envelope = std::min(1.0, t * 200.0) * std::exp(-t / 0.16);
        const double value = std::sin(twoPi * frequency * t) +
                             0.35 * std::sin(twoPi * 2.0 * frequency * t) +
                             0.12 * std::sin(twoPi * 3.01 * frequency * t);
        samples[i] += strength * envelope * value;
    }
}

QByteArray WaveFile(std::vector<double> samples) {
    // Fade out the tail and bring the peak to about -3 dB.
    const std::size_t fade = std::min<std::size_t>(samples.size(), kRate / 50);
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= double(i) / fade;
    }
    double peak = 1e-9;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    const double gain = 0.7 / peak;
    QByteArray data;
    data.reserve(qsizetype(samples.size() * 2));
    for (double s : samples) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767));
        char bytes[2];
        qToLittleEndian(value, bytes);
        data.append(bytes, 2);
    }
    QByteArray file;
    const auto put32 = [&](std::uint32_t value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        file.append(bytes, 4);
    };
    const auto put16 = [&](std::uint16_t value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        file.append(bytes, 2);
    };
    file.append("RIFF");
    put32(std::uint32_t(36 + data.size()));
    file.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    file.append("data");
    put32(std::uint32_t(data.size()));
    file.append(data);
    return file;
}

} // namespace

QByteArray SoundFile(int index) {
    switch (index) {
    case 0: { // a piece set down: one short, dry knock
        std::vector<double> samples(std::size_t(kRate * 0.16));
        AddKnock(samples, 0.0, 1.0,
                 {{820, 0.9, 0.018}, {1460, 0.5, 0.010}, {2380, 0.25, 0.006}, {390, 0.4, 0.025}},
                 0.004, 17);
        return WaveFile(samples);
    }
    case 1: { // a capture: the taken piece knocked aside, then the mover set down harder
        std::vector<double> samples(std::size_t(kRate * 0.26));
        AddKnock(samples, 0.0, 0.55, {{1250, 0.8, 0.012}, {2100, 0.4, 0.007}}, 0.003, 29);
        AddKnock(samples, 0.07, 1.0,
                 {{640, 1.0, 0.030}, {1180, 0.6, 0.016}, {1990, 0.3, 0.008}, {300, 0.5, 0.040}},
                 0.006, 31);
        return WaveFile(samples);
    }
    default: { // check: a knock and a rising two-note chime
        std::vector<double> samples(std::size_t(kRate * 0.55));
        AddKnock(samples, 0.0, 0.8, {{820, 0.9, 0.018}, {1460, 0.5, 0.010}}, 0.004, 43);
        AddChime(samples, 0.03, 880.0, 0.45);
        AddChime(samples, 0.15, 1318.5, 0.45);
        return WaveFile(samples);
    }
    }
}
