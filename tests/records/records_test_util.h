#pragma once

#include "position/notation.h"
#include "position/tcc_position.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <string>

// The moves of a game in coordinates, separated by blanks.
inline std::string Coords(const TccPosition& position) {
    std::string text;
    for (int i = 1; i <= position.LastIndex(); ++i)
        text += (i > 1 ? " " : "") + position.m_MoveList[size_t(i)].CoordText;
    return text;
}

// Plays moves given in coordinates; each must be legal.
inline TccPosition Played(const std::string& fen, const std::string& coords) {
    TccPosition position;
    position.SetFen(fen);
    for (size_t at = 0; at + 4 <= coords.size(); at += 5)
        if (!position.RecordMove(CoordToMove(coords.substr(at, 4))))
            ADD_FAILURE() << "illegal move " << coords.substr(at, 4);
    return position;
}

// Text in the named encoding with the given line end in place of every "\n".
inline QByteArray Encoded(const QString& text, const char* encoding, const QString& lineEnd) {
    QString lines = text;
    lines.replace(u'\n', lineEnd);
    QStringEncoder encoder(encoding);
    return encoder.encode(lines);
}

inline const std::string kStartFen(TccPosition::kStartFen);
