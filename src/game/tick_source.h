#pragma once

#include <QElapsedTimer>

// Milliseconds of a monotonic clock. The game reads time only through this, so that tests can
// drive the clocks exactly.
class ITickSource {
public:
    virtual ~ITickSource() = default;
    virtual qint64 Now() const = 0;
};

// The program's clock: monotonic, never wraps.
class TElapsedTickSource final : public ITickSource {
public:
    TElapsedTickSource() { FTimer.start(); }
    qint64 Now() const override { return FTimer.elapsed(); }

private:
    QElapsedTimer FTimer;
};
