#include "game/clocktime.h"

#include <algorithm>

QString FormatClockTime(int milliseconds) {
    const auto part = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    const int over = milliseconds < 0 ? -(milliseconds / 1000) : 0;
    if (milliseconds < 0 && over == 0)
        return QStringLiteral("00:00:00"); // less than a second over reads as the zero it passed
    const int total = milliseconds < 0 ? over : milliseconds / 1000;
    const int hours = total / 3600;
    const int minutes = total / 60 % 60;
    const int seconds = total % 60;
    if (milliseconds >= 0)
        return part(hours) + QLatin1Char(':') + part(minutes) + QLatin1Char(':') + part(seconds);
    // The time over: as short as it can be, so that the minus stands out.
    const QString tail = part(seconds);
    return hours > 0 ? QStringLiteral("-%1:%2:%3").arg(hours).arg(part(minutes), tail)
                     : QStringLiteral("-%1:%2").arg(minutes).arg(tail);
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
