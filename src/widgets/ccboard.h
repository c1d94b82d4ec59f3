#pragma once

#include "widgets/boardsize.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>

class TccResource;

// Draws a xiangqi position from the resource pictures in one of three sizes, marks two squares,
// lights the lamps of the side to move and reports presses on intersections as squares of the
// 16 x 16 numbering. It holds no game logic: the owner writes its state and it repaints.
class TccBoard : public QWidget {
    Q_OBJECT

public:
    // Square of each piece slot 16..47 (0 = off the board); slots 0..15 are unused.
    using TPieceSquares = std::array<std::uint8_t, 48>;
    static const TPieceSquares kStartPieceSquares;

    explicit TccBoard(QWidget* parent = nullptr);

    TBoardSize BoardSize() const { return FBoardSize; }
    // Resizes the widget to the size's dimensions and repaints, when the value changes.
    void SetBoardSize(TBoardSize size);
    TccResource* ChessResource() const { return FChessResource; }
    void SetChessResource(TccResource* resource);
    // Black at the bottom when set.
    bool Reverse() const { return FReverse; }
    void SetReverse(bool reverse);
    bool ShowMask() const { return FShowMask; }
    void SetShowMask(bool show);

    // The owner's state; each setter repaints.
    const TPieceSquares& PieceSquares() const { return FPieceSquare; }
    void SetPieceSquares(const TPieceSquares& squares);
    int MoveFrom() const { return FMoveFrom; }
    int MoveTo() const { return FMoveTo; }
    // The two marked squares, 0 for none.
    void SetMarks(int moveFrom, int moveTo);
    int CurrTurn() const { return FCurrTurn; }
    // Side to move, 0 Red, 1 Black.
    void SetCurrTurn(int side);

    // The square under a widget point, or 0 between intersections.
    int SquareAt(QPoint point) const;
    // The whole board as last painted into the off-screen picture, redrawn first.
    const QPixmap& Picture();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Left button pressed on an intersection.
    void SelectSquare(int x, int y, int squareId);
    // Right button pressed on an intersection.
    void UnSelectSquare(int x, int y, int squareId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Redraw();
    void DrawPictures(QPainter& painter) const;
    void DrawClickCircles(QPainter& painter) const;
    void DrawAtSquare(QPainter& painter, int slot, int square) const;

    TBoardSize FBoardSize = TBoardSize::bsMedium;
    TccResource* FChessResource = nullptr;
    bool FReverse = false;
    bool FShowMask = false;
    TPieceSquares FPieceSquare = kStartPieceSquares;
    int FMoveFrom = 0;
    int FMoveTo = 0;
    int FCurrTurn = 0;
    QPixmap FBuffer;
};
