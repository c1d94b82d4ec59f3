#pragma once

#include "widgets/boardsize.h"

#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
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

    // The chosen preset; the board may be shown at another size (SetShownSize).
    TBoardSize BoardSize() const { return FBoardSize; }
    // Resizes the widget to the size's dimensions and repaints, when the value changes.
    void SetBoardSize(TBoardSize size);
    // Shows the board at any size, drawn from the pictures that suit that size and scaled
    // smoothly; a preset's own size draws its pictures one to one. The preset stays chosen.
    void SetShownSize(QSize size);
    // The largest board inside area: a preset's own size when area holds it and it comes
    // within a few pixels of filling it.
    static QSize FitSize(QSize area);
    // The widget point at the centre of the intersection a square is drawn on.
    QPoint PointOfSquare(int square) const;
    const TccResource* ChessResource() const { return FChessResource; }
    void SetChessResource(const TccResource* resource);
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
    // Squares marked with a small dot: the legal targets of the selected piece.
    const QList<int>& Hints() const { return FHints; }
    void SetHints(const QList<int>& squares);
    // A short cross over a square the selected piece cannot go to; 0 while none shows.
    void FlashRefusal(int square);
    int RefusedSquare() const { return FRefusedSquare; }
    // The square of a king in check, ringed in red; 0 for none.
    int CheckedSquare() const { return FCheckedSquare; }
    void SetCheckedSquare(int square);
    int CurrTurn() const { return FCurrTurn; }
    // Side to move, 0 Red, 1 Black.
    void SetCurrTurn(int side);

    // Context menu shown on a right click, after UnSelectSquare was raised for the press.
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    QMenu* PopupMenu() const { return FPopupMenu; }

    // The square under a widget point, or 0 between intersections.
    int SquareAt(QPoint point) const;
    // The whole board as last painted into the off-screen picture, redrawn first.
    const QPixmap& Picture();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Left button pressed on an intersection, or a piece dragged there and let go (after the
    // press on its own square was reported).
    void SelectSquare(int x, int y, int squareId);
    // Right button pressed on an intersection.
    void UnSelectSquare(int x, int y, int squareId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Redraw();
    // The size whose pictures are drawn at the widget's size, and the factors from that size's
    // geometry to the widget.
    TBoardSize SourceSize() const;
    QSizeF Scale() const;
    QPoint ToSource(QPoint widgetPoint) const;
    void DrawPictures(QPainter& painter) const;
    void DrawClickCircles(QPainter& painter) const;
    void DrawAtSquare(QPainter& painter, int slot, int square) const;
    void DrawHints(QPainter& painter) const;
    void DrawCheck(QPainter& painter) const;
    void DrawRefusal(QPainter& painter) const;
    // The slot standing on a square, or 0.
    int SlotAt(int square) const;

    TBoardSize FBoardSize = TBoardSize::bsMedium;
    const TccResource* FChessResource = nullptr;
    bool FReverse = false;
    bool FShowMask = false;
    TPieceSquares FPieceSquare = kStartPieceSquares;
    int FMoveFrom = 0;
    int FMoveTo = 0;
    int FCurrTurn = 0;
    int FCheckedSquare = 0;
    int FRefusedSquare = 0;
    int FRefusalSerial = 0; // a later flash outlives the timer of an earlier one
    QList<int> FHints;
    QPixmap FBuffer;
    QPointer<QMenu> FPopupMenu;
    // A left press on the selected piece: where, and whether the mouse has since moved far
    // enough to be a drag, drawing the piece under the cursor.
    int FPressSquare = 0;
    QPoint FPressPoint;
    QPoint FDragPoint;
    bool FDragging = false;
};
