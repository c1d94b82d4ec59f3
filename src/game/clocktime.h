#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Which of the clocks' times the clock shows.
enum class TDisplayType : std::uint8_t { dtUsedTime = 0, dtLeftTime = 1 };

// Milliseconds as "%H:%M:%S": whole hours (not wrapped at 24), minutes within the hour and
// seconds within the minute, each two digits at least. A time past zero is the time over,
// whole seconds after a minus: "-0:06", "-12:34", "-1:02:05".
QString FormatClockTime(int milliseconds);

// What the remaining-time dialog edits: per side a switch and hours, minutes and seconds.
// Side 0 is Red, 1 Black.
class TAdjustLeftTime {
public:
    static constexpr int kMaxHours = 10;

    struct TSide {
        bool Checked = false;
        int Hours = 0;
        int Minutes = 0;
        int Seconds = 0;
    };

    // Fills both sides from the remaining times, unchecked; parts outside the editors' ranges
    // (a negative time, more than ten hours) are held to those ranges.
    void Load(int redLeftTime, int blackLeftTime);
    const TSide& Side(int side) const { return FSides[side]; }
    TSide& Side(int side) { return FSides[side]; }
    // OK is allowed while at least one side is checked.
    bool CanAccept() const { return FSides[0].Checked || FSides[1].Checked; }
    // The new remaining time of a side in milliseconds, or -1 when its box is unchecked.
    int Result(int side) const;

private:
    std::array<TSide, 2> FSides;
};
