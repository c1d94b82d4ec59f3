#pragma once

#include "widgets/boardsize.h"

#include <QImage>
#include <QString>

// Piece kinds in the order of the link codes: king, advisor, bishop, knight, rook, cannon, pawn.
inline constexpr int kPieceKinds = 7;

// The character of a piece kind for a side (0 Red, 1 Black).
QString PieceCharacter(int side, int kind);
// File letter of a kind in the picture names ("rk.png" ...): k a b n r c p.
char PieceLetter(int kind);

// A piece of the board size: an ivory disc with a rim, an inner ring and the character in the
// side's ink, on a transparent square of the size's pitch.
QImage PiecePicture(TBoardSize size, int side, int kind, const QString& fontFamily,
                    qreal ratio = 1);
// The same piece on a square of pitch device-independent pixels (the program's icon).
QImage PiecePicture(int pitch, int side, int kind, const QString& fontFamily, qreal ratio = 1);

// The mini board's 18 x 18 piece: a red or black disc with a white character.
QImage MiniPiecePicture(int side, int kind, const QString& fontFamily);
