#pragma once

#include <QString>
#include <string>

class TccPosition;

// The game information as the edit dialog shows it: eight texts and one of four results.
struct TQipuInfo {
    // The radio buttons "1-0", "1/2-1/2", "0-1", "*".
    enum class TResult { Win, Draw, Lost, Unknown };

    QString Event, Date, Round, Site, Red, RedTeam, Black, BlackTeam;
    TResult Result = TResult::Unknown;

    static TResult ResultOf(const std::string& text);
    static const char* ResultText(TResult result);

    static TQipuInfo FromPosition(const TccPosition& position);
    // Stores the texts trimmed of blanks at both ends and the result text into the header.
    void ApplyTo(TccPosition& position) const;
};
