#include "config/location_settings.h"

std::vector<TLocationColumn> LocationColumns(TLocationSettings& s, TEngineLevel& level) {
    // Ranges guard the values that later index tables or drive the clocks; they follow the
    // choices the window and the level dialog offer.
    return {
        {1001, "int1", &s.MainLeft, nullptr},
        {1001, "int2", &s.MainTop, nullptr},
        {1001, "int3", &s.MainWidth, nullptr, 0},
        {1001, "int4", &s.MainHeight, nullptr, 0},
        {1001, "int5", &s.MainState, nullptr},
        {1001, "int6", &s.BoardSize, nullptr, 0, 2},
        {1002, "int1", &s.ClockPanelLeft, nullptr},
        {1002, "int2", &s.ClockPanelTop, nullptr},
        {1002, "int3", &s.LineBoardLeft, nullptr},
        {1002, "int4", &s.LineBoardTop, nullptr},
        {1002, "int5", nullptr, &s.ClockPanelVisible},
        {2001, "int1", &s.WindowStyle, nullptr, 0, 2},
        {2001, "int2", &s.Background, nullptr, 0, 3},
        {2001, "int3", nullptr, &s.MoveSound},
        {2001, "int4", nullptr, &s.BoardReversed},
        {2001, "int5", nullptr, &s.AlwaysOnTop},
        {2001, "int6", nullptr, &s.Ponder},
        {2001, "int7", nullptr, &s.OwnBook},
        {2001, "int8", nullptr, &s.MoveHints},
        {2001, "int9", &s.MoveLimit, nullptr, 0, 100},
        {2001, "int10", nullptr, &s.LoseOnTime},
        {3001, "int1", &level.Kind, nullptr, 0, 3},
        {3001, "int2", &level.Depth, nullptr, 1, 63},
        {3001, "int3", &level.MoveTime, nullptr, 0, 600000},
        {3001, "int4", &level.Byoyomi, nullptr, 1, 180},
        {3001, "int5", &level.GameTime, nullptr, 0, 360},
        {3001, "int6", &level.Increment, nullptr, 0, 59},
        {3001, "int7", &level.OperatingTime, nullptr, 0, 59},
        {3001, "int8", &level.TimeOut, nullptr, 0, 100000},
        {4001, "int1", nullptr, &s.GridFilterActive},
        {4001, "int2", &s.GridFilterValue, nullptr},
        {5001, "int1", &s.LinkScanFrequency, nullptr, 0, 3},
        {5001, "int2", &s.LinkMoveDelay, nullptr, 0, 3},
        {5001, "int3", &s.LinkMoveType, nullptr, 0, 2},
    };
}
