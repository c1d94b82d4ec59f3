#pragma once

#include <QRect>
#include <array>

class QWidget;

// A black frame three pixels wide drawn over another program's window while the spy rests on
// it. Four thin windows of our own, so that the window under the cursor stays the spied one.
class TSpyHighlight {
public:
    TSpyHighlight();
    ~TSpyHighlight();
    TSpyHighlight(const TSpyHighlight&) = delete;
    TSpyHighlight& operator=(const TSpyHighlight&) = delete;

    // Frames screenRect; an empty rectangle takes the frame away.
    void Show(const QRect& screenRect);
    const QRect& Shown() const { return FShown; }

private:
    std::array<QWidget*, 4> FEdges{};
    QRect FShown;
};
