#include "game/move_hints.h"
#include "position/tcc_position.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

int Square(const char* coords) {
    return 16 * (12 - (coords[1] - '0')) + (coords[0] - 'a' + 3);
}

QString Coords(int square) {
    return QStringLiteral("%1%2").arg(QChar('a' + (square & 15) - 3)).arg(12 - (square >> 4));
}

QStringList Targets(const char* fen, const char* from) {
    TccPosition position;
    EXPECT_TRUE(position.SetFen(fen)) << fen;
    QStringList coords;
    for (const int square : LegalTargets(position, Square(from)))
        coords << Coords(square);
    coords.sort();
    return coords;
}

TEST(LegalTargets, AreTheSelectedPiecesLegalMovesOnly) {
    const char* start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    const struct {
        const char* what;
        const char* fen;
        const char* from;
        QStringList expected;
    } cases[] = {
        {"a cannon at the start, the capture over a screen included",
         start,
         "h2",
         {"c2", "d2", "e2", "f2", "g2", "h1", "h3", "h4", "h5", "h6", "h9", "i2"}},
        {"a knight blocked on one leg", start, "b0", {"a2", "c2"}},
        {"a pinned rook moves only along the pin",
         "3k5/9/9/9/4r4/9/9/9/4R4/4K4 w",
         "e1",
         {"e2", "e3", "e4", "e5"}},
        {"a pinned knight cannot move", "3k5/9/9/9/4r4/9/9/9/4N4/4K4 w", "e1", {}},
        {"a piece of the side not to move", start, "h7", {}},
        {"an empty square", start, "e5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Targets(c.fen, c.from), c.expected) << c.what;
    TccPosition position;
    EXPECT_TRUE(LegalTargets(position, 0).isEmpty()) << "no square selected";
}

} // namespace
