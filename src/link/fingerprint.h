#pragma once

#include "link/conn_config.h"
#include "link/link_screen.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

using TSquareCrcs = std::array<std::uint32_t, 90>;
using TPieceCrcs = std::array<std::uint32_t, 15>; // entry 0 (empty) holds no signature
using TLinkCodes = std::array<int, 90>;

// The fingerprint of one square of pixels (left, top, side x side): stretched to 16 x 16 by
// nearest neighbour, written as a 32-bit BMP image, CRC-32 of all its bytes. Pixels outside
// the image read as black.
std::uint32_t SquareFingerprint(const TLinkPixels& pixels, int left, int top, int side);

// The sample square of intersection i in window coordinates: centred on the intersection at
// the sampling pitch square_width + 1, 2 x mask_radius wide.
QRect SampleRect(const TConnConfig& config, int index);
// The rectangle holding all 90 sample squares: one capture serves a whole scan.
QRect SampleBounds(const TConnConfig& config);

// The 90 fingerprints from pixels captured with their top-left corner at origin (window
// coordinates).
TSquareCrcs SampleFingerprints(const TLinkPixels& pixels, QPoint origin, const TConnConfig& config);

// The low 32 bits of the scheme's signatures as codes 1 to 14.
TPieceCrcs PieceCrcTable(const TConnConfig& config);
// The smallest code whose signature equals the fingerprint; 0 (empty) when none does.
int CodeOf(const TPieceCrcs& pieceCrc, std::uint32_t fingerprint);
TLinkCodes CodesOf(const TPieceCrcs& pieceCrc, const TSquareCrcs& fingerprints);

// Captures the part of rect (window coordinates) that lies inside the window, so that a
// damaged scheme never asks for more than the window; origin receives the top-left corner of
// what was captured. Whatever lies outside reads as black. nullopt when the window is gone.
std::optional<TLinkPixels> CaptureInWindow(ILinkScreen& screen, TLinkWindow window,
                                           const QRect& rect, QPoint& origin);

// Captures the board window once and reads the 90 codes as drawn (no check, no turning);
// nullopt when the window is gone.
std::optional<TLinkCodes> ReadCodes(ILinkScreen& screen, TLinkWindow window,
                                    const TConnConfig& config);
