#pragma once

#include "engine/enginelevel.h"

#include <array>

// What the level dialog decides, without widgets: the page shown (one per defined kind) and the
// values of its seven spin edits, each held in its range. The dialog edits a copy of a level and
// hands back the result of Accept only when the user confirms.
class TEngineLevelEditor {
public:
    enum class TField {
        Depth,         // plies, fixed-depth page
        SecPerMove,    // seconds, time-per-move page
        MinPerGame,    // minutes, game-time page
        IncSecPerMove, // increment seconds, game-time page
        DecSecPerMove, // operating seconds, game-time page
        Byoyomi,       // seconds, game-time page
        TimeOut,       // seconds (0 = no limit), below the pages
        Count
    };
    struct TRange {
        int Min;
        int Max;
    };
    static constexpr int kPageCount = 3;
    static constexpr std::array<TRange, int(TField::Count)> kRanges = {
        {{1, 63}, {0, 600000}, {0, 360}, {0, 59}, {0, 59}, {1, 180}, {0, 100000}}};

    // The state the dialog shows for a level; a kind without a page opens the first page.
    explicit TEngineLevelEditor(const TEngineLevel& level);

    int Page() const { return FPage; }
    void SetPage(int page);
    int Value(TField field) const { return FValues[int(field)]; }
    // Stores the value held in the field's range, as a spin edit does.
    void SetValue(TField field, int value);
    static TRange Range(TField field) { return kRanges[int(field)]; }

    // The confirmed level: the kind of the page shown, the values, the byoyomi threshold and the
    // description brought up to date.
    TEngineLevel Accept() const;

private:
    TEngineLevel FLevel;
    int FPage = 0;
    std::array<int, int(TField::Count)> FValues{};
};
