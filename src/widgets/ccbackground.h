#pragma once

#include <QPixmap>
#include <QWidget>

class TccResource;

// Fills the area behind the board with one of the four background pictures, tiled from the
// top-left corner.
class TccBackGround : public QWidget {
    Q_OBJECT

public:
    explicit TccBackGround(QWidget* parent = nullptr);

    TccResource* ChessResource() const { return FChessResource; }
    void SetChessResource(TccResource* resource);
    int ImageIndex() const { return FImageIndex; }
    // Background picture 0..3; repaints.
    void SetImageIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TccResource* FChessResource = nullptr;
    int FImageIndex = 0;
    QPixmap FBuffer;
};
