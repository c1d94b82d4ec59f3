#include "engine/enginelevel_editor.h"

#include <algorithm>

TEngineLevelEditor::TEngineLevelEditor(const TEngineLevel& level) : FLevel(level) {
    SetPage(level.Kind);
    SetValue(TField::Depth, level.Depth);
    SetValue(TField::SecPerMove, level.MoveTime);
    SetValue(TField::MinPerGame, level.GameTime);
    SetValue(TField::IncSecPerMove, level.Increment);
    SetValue(TField::DecSecPerMove, level.OperatingTime);
    SetValue(TField::Byoyomi, level.Byoyomi);
    SetValue(TField::TimeOut, level.TimeOut);
}

void TEngineLevelEditor::SetPage(int page) {
    FPage = page >= 0 && page < kPageCount ? page : 0;
}

void TEngineLevelEditor::SetValue(TField field, int value) {
    const TRange range = Range(field);
    FValues[int(field)] = std::clamp(value, range.Min, range.Max);
}

TEngineLevel TEngineLevelEditor::Accept() const {
    TEngineLevel level = FLevel;
    level.Kind = FPage;
    level.Depth = Value(TField::Depth);
    level.MoveTime = Value(TField::SecPerMove);
    level.GameTime = Value(TField::MinPerGame);
    level.Increment = Value(TField::IncSecPerMove);
    level.OperatingTime = Value(TField::DecSecPerMove);
    level.TimeOut = Value(TField::TimeOut);
    level.Byoyomi = Value(TField::Byoyomi);
    level.UpdateByoyomiThreshold();
    level.Describe();
    return level;
}
