#pragma once

#include <QColor>
#include <QImage>

// Procedural textures for the generated pictures. Everything is seeded and deterministic, so
// running the generator again gives the same files.

// Smooth value noise in 0..1 that repeats every periodX cells along x and periodY along y.
double TileableNoise(double x, double y, int periodX, int periodY, unsigned seed);

// Fractal sum of TileableNoise over a few octaves, still 0..1 and still tileable.
double TileableFractal(double x, double y, int period, unsigned seed, int octaves = 4);

// Warm wood with fine grain running along x, of the given size; dark and light are the two
// ends of the grain. Tileable when tile is set and the size is a multiple of 32. At a ratio of 2
// the picture has twice the pixels each way and the same grain, for screens scaled by 2.
QImage WoodTexture(int width, int height, QColor light, QColor dark, unsigned seed,
                   bool tile = false, qreal ratio = 1);

// A transparent picture of width x height device-independent pixels with ratio device pixels
// to each: painted in the same coordinates at every ratio.
QImage NewPicture(int width, int height, qreal ratio);

// The four tiled backgrounds behind the board, index 0..3.
QImage Background(int index);
