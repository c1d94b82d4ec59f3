#pragma once

#include "widgets/boardsize.h"

#include <QImage>
#include <QString>

// The board-size pictures: the board itself, the two coordinate overlays, the move mark and the
// two turn lamps. fontFamily is the CJK font for the river and the numerals. ratio 2 draws the
// same picture with twice the pixels each way, for screens scaled by 2.
QImage BoardPicture(TBoardSize size, const QString& fontFamily, qreal ratio = 1);
QImage CoordinatePicture(TBoardSize size, bool turned, const QString& fontFamily, qreal ratio = 1);
QImage MaskPicture(TBoardSize size, qreal ratio = 1);
QImage LampPicture(bool lit, qreal ratio = 1);

// The mini board's 180 x 198 line drawing.
QImage MiniBoardPicture(const QString& fontFamily);
