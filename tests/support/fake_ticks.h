#pragma once

#include "game/tick_source.h"

// A clock that tests move by hand.
class TFakeTicks final : public ITickSource {
public:
    qint64 Now() const override { return Time; }
    void Advance(qint64 milliseconds) { Time += milliseconds; }

    qint64 Time = 100000; // well past zero, as a real clock is
};
