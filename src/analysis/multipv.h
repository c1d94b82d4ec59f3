#pragma once

#include <QStringList>

// Whether the running engine offers several lines at once: the spin option "MultiPV" among the
// option lines of its handshake, and the largest number it takes.
class TMultiPvOffer {
public:
    // One chunk of engine output. The option lines seen count once "uciok" arrives, so that a
    // restarted engine is judged by its own handshake alone.
    void Read(const QStringList& lines);
    // The largest number of lines the engine takes; 0 when it offers no "MultiPV".
    int Maximum() const { return FMaximum; }

private:
    int FSeen = 0;
    int FMaximum = 0;
};
