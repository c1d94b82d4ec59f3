#include "../book/book_fixture.h"
#include "match/match_openings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TLine = std::vector<int>;

TLine LineOf(std::initializer_list<const char*> moves) {
    TLine line;
    for (const char* move : moves)
        line.push_back(Move(move));
    return line;
}

// A book of two lines from the start: the cannon (weight 3) answered by the knight, and the
// knight (weight 1) that the book knows no answer to. A move of weight 0 and a disabled move
// are never drawn while others have weight.
class BookOpenings : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FSource.Book = FDir.filePath(QStringLiteral("lines.obk"));
        MakeBook(FSource.Book, {{KeysOf(kStart).Own, "h2e2", 3},
                                {KeysOf(kStart).Own, "h0g2", 1},
                                {KeysOf(kStart).Own, "g3g4", 0},
                                {KeysOf(kStart).Own, "c3c4", 100, 0},
                                {KeysOf(kAfterCannon).Own, "h9g7", 1}});
    }

    std::vector<TOpening> Load(int count) {
        std::vector<TOpening> openings;
        QString error;
        EXPECT_TRUE(LoadOpenings(FSource, count, openings, error)) << error.toStdString();
        return openings;
    }

    QTemporaryDir FDir;
    TOpeningSource FSource;
};

TEST_F(BookOpenings, LinesFollowTheBookToItsEndOrTheDepth) {
    const TLine cannon = LineOf({"h2e2", "h9g7"}), knight = LineOf({"h0g2"});
    const std::vector<TOpening> openings = Load(12);
    ASSERT_EQ(openings.size(), 12u);
    // Only two lines exist: the first two drawn differ, and every line is one of them.
    EXPECT_NE(openings[0].Moves, openings[1].Moves);
    for (const TOpening& opening : openings) {
        EXPECT_EQ(opening.Fen, TccPosition::kStartFen);
        EXPECT_TRUE(opening.Moves == cannon || opening.Moves == knight);
    }
    // The same seed draws the same lines; start=K leaves out the first K-1 of them.
    const std::vector<TOpening> again = Load(12);
    FSource.Start = 3;
    const std::vector<TOpening> later = Load(10);
    ASSERT_EQ(later.size(), 10u);
    for (size_t i = 0; i < openings.size(); ++i) {
        EXPECT_EQ(again[i].Moves, openings[i].Moves) << i;
        if (i >= 2)
            EXPECT_EQ(later[i - 2].Moves, openings[i].Moves) << i;
    }
    // The depth cuts a line short.
    FSource.Start = 1;
    FSource.Depth = 1;
    for (const TOpening& opening : Load(4))
        EXPECT_EQ(opening.Moves.size(), 1u);
}

TEST_F(BookOpenings, BookThatCannotBeOpenedIsAnError) {
    for (const QString& path : {FDir.filePath(QStringLiteral("missing.obk")), FDir.path()}) {
        SCOPED_TRACE(path.toStdString());
        FSource.Book = path;
        std::vector<TOpening> openings;
        QString error;
        EXPECT_FALSE(LoadOpenings(FSource, 2, openings, error));
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
