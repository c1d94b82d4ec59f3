#pragma once

#include "widgets/boardsize.h"

#include <QImage>
#include <QString>

// The board-size pictures: the board itself, the two coordinate overlays, the move mark and the
// two turn lamps. fontFamily is the CJK font for the river and the numerals.
QImage BoardPicture(TBoardSize size, const QString& fontFamily);
QImage CoordinatePicture(TBoardSize size, bool turned, const QString& fontFamily);
QImage MaskPicture(TBoardSize size);
QImage LampPicture(bool lit);

// The mini board's 180 x 198 line drawing.
QImage MiniBoardPicture(const QString& fontFamily);
