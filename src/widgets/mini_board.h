#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

// A small fixed board that shows the link's piece codes (1 to 14) as read from an outside
// window: what a calibration found, or a live connection test. It takes no input.
class TMiniBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 198;
    static constexpr int kBoardSlot = 15;
    using TCodes = std::array<int, 90>;

    explicit TMiniBoard(QWidget* parent = nullptr);

    // Fills slots 1 to 15 from the pictures built into the program; a missing one stays empty.
    void LoadImages();
    const TCodes& Codes() const { return FCodes; }
    // Codes outside 1 to 14 are kept but not drawn. Repaints.
    void SetCodes(const TCodes& codes);
    // Empties the board. Repaints.
    void ClearCodes();
    // Top-left corner of the piece picture at intersection index (0..89, rows from the top).
    static QPoint PicturePoint(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QPixmap, kBoardSlot + 1> FPictures; // slot 0 unused
    TCodes FCodes{};
    QPixmap FBuffer;
};
