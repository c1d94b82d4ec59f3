#include "game/clocktime.h"

#include <algorithm>

QString FormatClockTime(int milliseconds) {
    const int hours = milliseconds / 3600000;
    const int minutes = milliseconds / 60000 - hours * 60;
    const int seconds = milliseconds / 1000 - (milliseconds / 60000) * 60;
    // Two characters at least, the sign counting as one: -1 s reads "-1", as the clock has
    // always shown an overrun.
    const auto part = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return part(hours) + QLatin1Char(':') + part(minutes) + QLatin1Char(':') + part(seconds);
}

void TAdjustLeftTime::Load(int redLeftTime, int blackLeftTime) {
    const std::array<int, 2> times{redLeftTime, blackLeftTime};
    for (int side = 0; side < 2; ++side) {
        const int t = times[side];
        TSide& values = FSides[side];
        values.Checked = false;
        values.Hours = std::clamp(t / 3600000, 0, kMaxHours);
        values.Minutes = std::clamp(t / 60000 - (t / 3600000) * 60, 0, 59);
        values.Seconds = std::clamp(t / 1000 - (t / 60000) * 60, 0, 59);
    }
}

int TAdjustLeftTime::Result(int side) const {
    const TSide& values = FSides[side];
    if (!values.Checked) {
        return -1;
    }
    return values.Hours * 3600000 + values.Minutes * 60000 + values.Seconds * 1000;
}
