#pragma once

#include "game/clocktime.h"
#include "widgets/boardsize.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

// The six clock counters, in the order the clock keeps them.
enum class TClockCounter : std::uint8_t {
    BlackLeftTime,
    BlackUsedTime,
    BlackMoveTime,
    RedLeftTime,
    RedUsedTime,
    RedMoveTime,
};

// Shows both players' clocks: the side's name, its time used or left, and the time spent on
// the current move. It keeps no time: the game logic writes the counters.
class TccTimeBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 100;
    static constexpr int kCounterCount = 6;

    explicit TccTimeBoard(QWidget* parent = nullptr);

    // Stored only; the layout keeps its fixed size whatever the board size.
    TBoardSize BoardSize() const { return FBoardSize; }
    void SetBoardSize(TBoardSize size);
    TDisplayType DisplayType() const { return FDisplayType; }
    void SetDisplayType(TDisplayType type);

    // Milliseconds, signed; each setter repaints.
    int Counter(TClockCounter counter) const { return FCounters[static_cast<int>(counter)]; }
    void SetCounter(TClockCounter counter, int milliseconds);
    // A side's three counters at once (0 Red, 1 Black): left, used, this move.
    void SetSideTimes(int side, int leftTime, int usedTime, int moveTime);
    // All six counters to 0.
    void Reset();

    void SetRedName(const QString& text);
    void SetBlackName(const QString& text);
    void SetUsedCaption(const QString& text);
    void SetLeftCaption(const QString& text);
    void SetMoveCaption(const QString& text);
    // The three lines of a column as drawn, top to bottom; side 0 Red, 1 Black.
    std::array<QString, 3> ColumnTexts(int side) const;

    QSize sizeHint() const override { return {kWidth, kHeight}; }

Q_SIGNALS:
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TBoardSize FBoardSize = TBoardSize::bsMedium;
    TDisplayType FDisplayType = TDisplayType::dtUsedTime;
    std::array<std::int32_t, kCounterCount> FCounters{};
    QString FRedName;
    QString FBlackName;
    QString FUsedCaption;
    QString FLeftCaption;
    QString FMoveCaption;
    QPixmap FBuffer;
};
