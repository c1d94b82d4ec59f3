#pragma once

#include "widgets/boardsize.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>

class TccResource;

// The tray beside the position editor's board: shows every piece that is off the board in 32
// fixed slots (4 columns, 8 rows, piece number order), marks the picked one and reports presses
// as piece numbers. Like the board it holds no rules; the editor writes its state.
class TccBox : public QWidget {
    Q_OBJECT

public:
    // Square of each piece slot 16..47 (0 = not on the board, so shown in the tray).
    using TPieceSquares = std::array<std::uint8_t, 48>;

    explicit TccBox(QWidget* parent = nullptr);

    TBoardSize BoardSize() const { return FBoardSize; }
    void SetBoardSize(TBoardSize size);
    void SetChessResource(const TccResource* resource);
    bool ShowMask() const { return FShowMask; }
    void SetShowMask(bool show);

    // The editor's state; each setter repaints.
    const TPieceSquares& PieceSquares() const { return FPieceSquare; }
    void SetPieceSquares(const TPieceSquares& squares);
    int SelectChessId() const { return FSelectChessId; }
    // Piece number 16..47 marked as picked, 0 for none.
    void SetSelectChessId(int piece);

    // Top-left of a piece's tray slot in widget coordinates.
    QPoint SlotPoint(int piece) const;
    // The piece number of the first slot whose click circle holds the point, or 0.
    int PieceAt(QPoint point) const;
    const QPixmap& Picture();

    QSize sizeHint() const override;

Q_SIGNALS:
    void SelectSquare(int x, int y, int squareId);
    void UnSelectSquare(int x, int y, int squareId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Redraw();
    int Pitch() const;

    TBoardSize FBoardSize = TBoardSize::bsSmall;
    const TccResource* FChessResource = nullptr;
    bool FShowMask = false;
    TPieceSquares FPieceSquare{};
    int FSelectChessId = 0;
    QPixmap FBuffer;
};
