#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class TccBoard;
class TccResource;

// Fills the area behind the board with one of the four background pictures, tiled from the
// top-left corner, and shows the board centred in it at the largest size it holds.
class TccBackGround : public QWidget {
    Q_OBJECT

public:
    explicit TccBackGround(QWidget* parent = nullptr);

    const TccResource* ChessResource() const { return FChessResource; }
    void SetChessResource(const TccResource* resource);
    int ImageIndex() const { return FImageIndex; }
    // Background picture 0..3; repaints.
    void SetImageIndex(int index);

    // The board it holds and sizes; the board's preset is only its wish (sizeHint).
    void SetBoard(TccBoard* board);
    // Sizes and centres the board anew, as after a change of its preset.
    void FitBoard();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const TccResource* FChessResource = nullptr;
    int FImageIndex = 0;
    QPointer<TccBoard> FBoard;
    QPixmap FBuffer;
};
