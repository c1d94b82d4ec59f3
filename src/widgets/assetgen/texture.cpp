/*
 * Provides seeded value noise and the pictures built from it. Hash turns an integer lattice point
 * and a seed into a value in 0..1. TileableNoise blends the four surrounding lattice values with
 * smoothstep weights, wrapping lattice coordinates so the result repeats. TileableFractal sums
 * octaves of that noise. WoodTexture and Background turn the sums into colours through Mix, and
 * they pick noise periods that divide the picture, so their edges meet when tiled. No state is
 * kept between calls: the same arguments give the same pixels.
 */
#include "texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Keeps the low 24 bits and scales them to 0..1. Callers wrap coordinates into 0..period-1 before
// calling.
double Hash(int x, int y, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smoothstep maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends, so the noise shows
// no creases at cell borders.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}

// t is clamped to 0..1. Only red, green and blue are blended; alpha keeps the default of fromRgbF.
QColor Mix(QColor a, QColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Brings negative values into range, since C++ % keeps the sign: Wrap(-1, 4) = (-1 + 4) % 4 = 3.
// The period must not be zero.
int Wrap(int value, int period) {
    return ((value % period) + period) % period;
}

} // namespace

double TileableNoise(double x, double y, int periodX, int periodY, unsigned seed) {
    // Uses floor rather than a cast, so negative coordinates fall to the cell below them. For
    // example, -0.5 lies in cell -1 with fraction 0.5.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    const auto at = [&](int dx, int dy) {
        // Wrapping makes x and x + periodX read the same lattice values. With periodX 4, the cell
        // starting at 3 blends lattice points 3 and 0.
        return Hash(Wrap(x0 + dx, periodX), Wrap(y0 + dy, periodY), seed);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

double TileableFractal(double x, double y, int period, unsigned seed, int octaves) {
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave doubles the frequency and the period, so every octave still repeats over the
        // same span, and it gets its own seed. Dividing by the total weight keeps the sum in 0..1;
        // with 4 octaves the weight is 1 + 0.5 + 0.25 + 0.125 = 1.875.
        sum += amplitude * TileableNoise(x, y, period, period, seed + unsigned(octave) * 101u);
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / weight;
}

QImage WoodTexture(int width, int height, QColor light, QColor dark, unsigned seed, bool tile,
                   qreal ratio) {
    // One cell is 32 device-independent pixels. At ratio 2, a cell is 64 device pixels and the
    // picture is doubled, so u and v, and with them the grain, are the same.
    const double cell = 32.0 * ratio;
    width = qRound(width * ratio);
    height = qRound(height * ratio);
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // Non-tiled wood uses a large period so that no repetition shows.
    const int cellsX = tile ? int(width / cell) : 1 << 12;
    const int cellsY = tile ? int(height / cell) : 1 << 12;
    constexpr double pi = std::numbers::pi;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = x / cell;
            const double v = y / cell;
            // Straight grain: long streaks along x, gently bent, with a few wider growth rings.
            const double bend = TileableNoise(u * 0.5, v * 0.5, std::max(1, cellsX / 2),
                                              std::max(1, cellsY / 2), seed);
            const double ring =
                0.5 + 0.5 * std::sin(2 * pi * (v * 1.0 + bend * (tile ? 0.7 : 1.5)));
            // Each period is scaled by the same factor as its coordinate (v * 6 with cellsY * 6, v
            // * 16 with cellsY * 16), so the streaks still repeat at the picture's edge.
            const double streak =
                TileableNoise(u * 0.25, v * 6.0 + bend * 3.0, std::max(1, cellsX / 4), cellsY * 6,
                              seed + 7) *
                    0.6 +
                TileableNoise(u * 1.0, v * 16.0, cellsX, cellsY * 16, seed + 11) * 0.4;
            // tone runs from 0.12 to 1.0. Raising ring to the sixth power narrows the rings to
            // thin bands, and shade dims the result by at most 15%.
            const double tone = 0.12 + 0.33 * std::pow(ring, 6.0) + 0.55 * streak * streak;
            const double shade = 0.85 + 0.15 * TileableNoise(u, v, cellsX, cellsY, seed + 3);
            // Writes straight into the scan line, which suits Format_ARGB32 and avoids a per-pixel
            // setter.
            line[x] = Mix(light, dark, tone * shade).rgba();
        }
    }
    return image;
}

QImage NewPicture(int width, int height, qreal ratio) {
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Every index above 2 falls to the rice paper. Index 0 is wood of twice the size.
QImage Background(int index) {
    constexpr int size = 128;
    switch (index) {
    case 0: // dark walnut
        return WoodTexture(2 * size, 2 * size, QColor(0x6b, 0x43, 0x25), QColor(0x2e, 0x1a, 0x0e),
                           41, true);
    case 1: { // green baize
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // x / 8 over 128 pixels spans 16 cells, the same as the period size / 8, so the
                // picture tiles.
                const double n = TileableFractal(x / 8.0, y / 8.0, size / 8, 53, 4);
                // Makes diagonal stripes, two pixels lighter and two darker. 128 is a multiple of
                // 4, so the stripes continue across tiles.
                const double weave = ((x + y) % 4 < 2) ? 0.03 : -0.03;
                const double t = std::clamp(n * 0.5 + weave + 0.25, 0.0, 1.0);
                image.setPixelColor(x, y,
                                    Mix(QColor(0x2d, 0x6a, 0x4f), QColor(0x1b, 0x43, 0x32), t));
            }
        }
        return image;
    }
    case 2: { // indigo cloth with a faint lattice
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double n = TileableFractal(x / 16.0, y / 16.0, size / 16, 67, 4);
                const int gx = x % 32;
                const int gy = y % 32;
                // Lines every 32 pixels plus a short cross in each 32-pixel square. Since 128 is a
                // multiple of 32, the lattice matches across edges.
                const bool lattice = gx == 0 || gy == 0 || (gx == 16 && gy > 8 && gy < 24) ||
                                     (gy == 16 && gx > 8 && gx < 24);
                const double t = std::clamp(n * 0.6 + (lattice ? -0.28 : 0.0) + 0.2, 0.0, 1.0);
                image.setPixelColor(x, y,
                                    Mix(QColor(0x3d, 0x5a, 0x80), QColor(0x1f, 0x2e, 0x45), t));
            }
        }
        return image;
    }
    default: { // rice paper
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double n = TileableFractal(x / 16.0, y / 16.0, size / 16, 79, 5);
                const double fibre = TileableNoise(x / 2.0, y / 16.0, size / 2, size / 16, 83);
                // Only fibre values above 0.8 add the darker streaks, so fibres stay sparse.
                const double t = std::clamp(n * 0.5 + (fibre > 0.8 ? 0.25 : 0.0), 0.0, 1.0);
                image.setPixelColor(x, y,
                                    Mix(QColor(0xf3, 0xe9, 0xd2), QColor(0xd9, 0xc8, 0xa4), t));
            }
        }
        return image;
    }
    }
}
