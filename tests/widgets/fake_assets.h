#pragma once

#include "widgets/boardsize.h"

#include <QColor>
#include <QString>

// A picture folder of flat colours, so that a test can tell from one pixel what was drawn.
namespace fake_assets {

inline const QColor kBoard(255, 255, 255);
inline const QColor kMark(255, 0, 255);
inline const QColor kLampOn(0, 255, 0);
inline const QColor kLampOff(80, 80, 80);
inline const QColor kNormalCoordinates(0, 0, 255);
inline const QColor kTurnedCoordinates(0, 255, 255);
inline const QColor kBackground(10, 20, 30);

// Colour of the piece picture of a slot 16..47: one colour per side and kind.
QColor PieceColour(int slot);

// Where the coordinate overlays put their single dot.
inline constexpr int kCoordinateDot = 3;

// Writes board, overlays, mark, lamps, pieces, backgrounds and sounds below root; pictures go to
// root/png, sounds to root/wav.
void Write(const QString& root);

} // namespace fake_assets
