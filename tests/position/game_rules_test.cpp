// The rules of the game end, over hand-made positions whose verdicts are worked out in
// docs/rules.md, one diagram per case.

#include "position/game_rules.h"
#include "position_test_util.h"

#include <vector>

namespace {

using R = TGameResult;
using E = TEndReason;

// Plays `moves` from `fen` through a judge; every move must be legal.
TRulesJudge Judged(const char* fen, const std::vector<const char*>& moves, int moveLimit = 60) {
    // The judge starts from the history's first entry, the position read from fen. A refused move
    // fails the test, but the remaining moves are still played.
    TccPosition start = PositionOf(fen);
    // A limit of 0 turns the move limit off, as MoveLimit checks.
    TRulesJudge judge(moveLimit);
    judge.Start(start.m_MoveList.front());
    for (const char* move : moves)
        EXPECT_TRUE(judge.Play(Move(move))) << fen << " " << move;
    return judge;
}

// A cycle returns to its starting position after four plies. The result and reason are the verdict
// expected once that position comes up for the third time.
struct CycleCase {
    const char* what;
    const char* fen;
    std::vector<const char*> cycle; // four plies back to the start, played twice
    R result;
    E reason;
};

// When both sides check, or both chase, the game is drawn under that reason. A check outweighs a
// chase, so the checking side loses. Attacks that do not count as chases leave a plain repetition
// draw: by a king, on a protected piece, on a pawn not yet across the river, by a pinned piece, or
// one that offers an exchange.
const CycleCase kCycles[] = {
    {"red checks with every move", "4k4/R8/9/9/9/9/9/9/9/3K5 w", {"a8a9", "e9e8", "a9a8", "e8e9"},
     R::BlackWins, E::PerpetualCheck},
    {"black checks with every move", "3k5/9/9/9/9/9/9/9/r8/4K4 b", {"a1a0", "e0e1", "a0a1", "e1e0"},
     R::RedWins, E::PerpetualCheck},
    {"both check with every move: advisor and cannon screens",
     "3r5/4k4/7r1/9/7N1/9/3c5/3A5/3K5/4C4 w", {"d2e1", "d3e3", "e1d2", "e3d3"}, R::Draw,
     E::PerpetualCheck},
    {"rook chases an unprotected cannon", "4k4/9/1c7/9/9/9/9/7R1/9/3K5 w",
     {"h2b2", "b7h7", "b2h2", "h7b7"}, R::BlackWins, E::PerpetualChase},
    {"the same with the cannon protected by the knights", "2n1k1n2/9/1c7/9/9/9/9/7R1/9/3K5 w",
     {"h2b2", "b7h7", "b2h2", "h7b7"}, R::Draw, E::Repetition},
    {"rook attacking a rook offers an exchange", "4k4/9/1r7/9/9/9/9/7R1/9/3K5 w",
     {"h2b2", "b7h7", "b2h2", "h7b7"}, R::Draw, E::Repetition},
    {"knight chases a protected rook", "4k4/9/2r5r/5N3/9/9/9/9/9/3K5 w",
     {"f6d5", "c7h7", "d5f6", "h7c7"}, R::BlackWins, E::PerpetualChase},
    {"cannon chases a knight over a pawn screen", "5k3/9/2n6/9/9/9/2P1P4/4C4/9/3K5 w",
     {"e2c2", "c7e8", "c2e2", "e8c7"}, R::BlackWins, E::PerpetualChase},
    {"king attacks do not chase", "5k3/9/9/9/9/9/9/3K5/4p4/9 w", {"d2e2", "e1d1", "e2d2", "d1e1"},
     R::Draw, E::Repetition},
    {"a pawn on its own side of the river is not chased", "5k3/9/9/2p6/9/9/9/2R6/9/2R1K4 w",
     {"c2d2", "f9f8", "d2c2", "f8f9"}, R::Draw, E::Repetition},
    {"a pawn across the river is", "5k3/9/9/9/9/2p6/9/2R6/9/2R1K4 w",
     {"c2d2", "f9f8", "d2c2", "f8f9"}, R::BlackWins, E::PerpetualChase},
    {"a pinned rook attacks nothing", "5k3/9/9/9/9/2p6/9/2R6/9/r1R1K4 w",
     {"c2d2", "f9f8", "d2c2", "f8f9"}, R::Draw, E::Repetition},
    {"escaping a check is no new attack", "9/5k3/9/2C2r3/9/9/9/4R4/9/3K5 w",
     {"e2f2", "f8e8", "f2e2", "e8f8"}, R::Draw, E::Repetition},
    {"a knight protected by a free rook", "1nr1ka3/9/9/2n6/9/9/9/2R6/9/2RK5 w",
     {"c2d2", "f9e8", "d2c2", "e8f9"}, R::Draw, E::Repetition},
    {"its protector pinned by a cannon protects nothing", "Cnr1ka3/9/9/2n6/9/9/9/2R6/9/2RK5 w",
     {"c2d2", "f9e8", "d2c2", "e8f9"}, R::BlackWins, E::PerpetualChase},
    {"a protector between the kings protects nothing", "4k3r/9/4n4/2n6/9/9/9/2R6/9/2R1K4 w",
     {"c2d2", "i9i8", "d2c2", "i8i9"}, R::BlackWins, E::PerpetualChase},
    {"both chase", "5kr2/9/6r2/2n6/9/6N2/9/2R6/9/2R1K4 w", {"c2d2", "g7f7", "d2c2", "f7g7"},
     R::Draw, E::PerpetualChase},
    {"perpetual check against perpetual chase", "9/4k4/r8/9/5C3/9/9/r8/N2K5/4C4 w",
     {"f5e5", "a2e2", "e5f5", "e2a2"}, R::BlackWins, E::PerpetualCheck},
    {"idle moves", "5k3/9/9/9/9/9/9/9/9/R2K5 w", {"a0a1", "f9f8", "a1a0", "f8f9"}, R::Draw,
     E::Repetition},
};

TEST(GameRulesTest, RepetitionCycles) {
    for (const CycleCase& c : kCycles) {
        // The cycle is played twice, eight plies, and the last ply is held back. After seven plies
        // the start position has occurred only twice, at ply 0 and ply 4.
        std::vector<const char*> moves = c.cycle;
        moves.insert(moves.end(), c.cycle.begin(), c.cycle.end());
        const char* last = moves.back();
        moves.pop_back();
        TRulesJudge judge = Judged(c.fen, moves);
        EXPECT_FALSE(judge.Verdict().IsOver()) << c.what << ": the second occurrence ends nothing";
        // The eighth ply returns to the start a third time, and that is when the verdict is given.
        ASSERT_TRUE(judge.Play(Move(last))) << c.what;
        EXPECT_EQ(judge.Verdict(), (TGameVerdict{c.result, c.reason})) << c.what;
        // The cycle ends on its starting board, so the judge's board must equal the position read
        // from fen.
        EXPECT_EQ(judge.Board().GetFen(), PositionOf(c.fen).GetFen())
            << c.what << ": judging the cycle leaves the board where the game is";
    }
}

// These endings are judged without any repetition: either the side to move has no legal move, or
// too little material is left to mate.
struct EndCase {
    const char* what;
    const char* fen;
    std::vector<const char*> moves;
    R result;
    E reason;
};

// Having no move loses whether or not the side is in check. Once only kings, advisors and bishops
// are left the game is drawn, while a single pawn keeps it going.
const EndCase kEnds[] = {
    {"black is mated", "R3k4/1R7/9/9/9/9/9/9/9/3K5 b", {}, R::RedWins, E::Mate},
    {"black has no move but is not in check", "3k5/2R6/9/9/9/9/9/9/9/4K4 b", {}, R::RedWins,
     E::Stalemate},
    {"red mates with the last move", "4k4/1R7/9/9/9/9/9/9/9/R2K5 w", {"a0a9"}, R::RedWins,
     E::Mate},
    {"only kings, advisors and bishops", "3ak4/4a4/4b4/9/9/9/9/4B4/4A4/3AK4 w", {}, R::Draw,
     E::Material},
    {"the capture of the last pawn", "4k4/9/9/9/9/9/9/3p5/4A4/3K5 w", {"e1d2"}, R::Draw,
     E::Material},
    {"one pawn can still mate", "4k4/9/9/9/9/9/9/3p5/4A4/3K5 w", {"d0e0"}, R::Ongoing, E::None},
};

TEST(GameRulesTest, NoMoveAndMaterial) {
    // Each case starts from its fen, plays its moves and reads the verdict after the last one; an
    // empty list judges the position as read.
    for (const EndCase& c : kEnds)
        EXPECT_EQ(Judged(c.fen, c.moves).Verdict(), (TGameVerdict{c.result, c.reason})) << c.what;
}

// Red's rook walks rank after rank from a1 over 63 squares while Black's rook steps between i9
// and i8: no position comes back and nothing is taken until the rook reaches g7.
std::vector<const char*> RookWalk(int redMoves) {
    // The texts are static so the returned pointers stay valid after return. Each call clears
    // them, so pointers from an earlier call must not be used again. Pointers are taken only after
    // all push_back calls, since a push_back may move the strings.
    static std::vector<std::string> texts;
    texts.clear();
    std::vector<std::string> squares;
    // The 63 squares run a1 to i1, then i2 back to a2, and so on, with odd ranks running from a
    // and even ranks from i.
    for (int rank = 1; rank <= 7; ++rank)
        for (int i = 0; i < 9; ++i)
            squares.push_back(std::string(1, char(rank % 2 ? 'a' + i : 'i' - i)) +
                              char('0' + rank));
    // Black moves first, its rook going i9 to i8 and back. Red's rook then goes from squares[i] to
    // squares[i+1]. For 60 red moves the last target is squares[60]: rank 7 starts at index 54 and
    // runs from a, so index 60 is g7.
    for (int i = 0; i < redMoves; ++i) {
        texts.push_back(i % 2 ? "i8i9" : "i9i8");
        texts.push_back(squares[size_t(i)] + squares[size_t(i) + 1]);
    }
    std::vector<const char*> moves;
    for (const std::string& text : texts)
        moves.push_back(text.c_str());
    return moves;
}

TEST(GameRulesTest, MoveLimit) {
    // Both positions have Black to move; the second adds a black knight on g7, the last square of
    // a 60-move walk.
    const char* quiet = "4k3r/4a4/9/9/9/9/9/9/R8/3K5 b";
    const char* lastTakes = "4k3r/4a4/6n2/9/9/9/9/9/R8/3K5 b";
    std::vector<const char*> moves = RookWalk(60);
    // RookWalk(60) gives 120 plies without a capture, which reaches Judged's default limit of 60
    // moves for each side.
    EXPECT_EQ(Judged(quiet, moves).Verdict(), (TGameVerdict{R::Draw, E::MoveLimit}))
        << "60 moves of each side without a capture";
    EXPECT_FALSE(Judged(lastTakes, moves).Verdict().IsOver())
        << "the 120th ply takes the knight on g7";
    // Dropping the last ply leaves 119 plies, one short of the limit.
    moves.pop_back();
    EXPECT_FALSE(Judged(quiet, moves).Verdict().IsOver()) << "119 plies";

    moves = RookWalk(50);
    // A limit of 50 is reached after 100 plies.
    EXPECT_EQ(Judged(quiet, moves, 50).Verdict(), (TGameVerdict{R::Draw, E::MoveLimit}));
    moves = RookWalk(62);
    // Sixty-two red moves use squares up to index 62, the last of the 63.
    EXPECT_FALSE(Judged(quiet, moves, 0).Verdict().IsOver()) << "no limit";
}

// The judge follows a game that goes back and branches as it would from the start.
TEST(GameRulesTest, FollowsAGameThatGoesBack) {
    // This is the first cycle, where Red checks on every move and so loses by perpetual check
    // after eight plies.
    const CycleCase& c = kCycles[0];
    TccPosition game = PositionOf(c.fen);
    TRulesJudge judge;
    for (int round = 0; round < 2; ++round)
        for (const char* move : c.cycle) {
            ASSERT_TRUE(game.RecordMove(Move(move)));
            // Follow brings the judge up to the game after each recorded move.
            judge.Follow(game);
        }
    EXPECT_EQ(judge.Verdict(), (TGameVerdict{c.result, c.reason}));
    EXPECT_EQ(judge.Plies(), 8);

    // Going back to entry 4 leaves the start seen only twice, so the verdict is lifted and the
    // judge's board follows the game.
    game.GoTo(4);
    judge.Follow(game);
    EXPECT_FALSE(judge.Verdict().IsOver());
    EXPECT_EQ(judge.Board().GetFen(), game.GetFen());

    // Another move there cuts the game; it is judged anew from that point.
    ASSERT_TRUE(game.RecordMove(Move("a8b8")));
    judge.Follow(game);
    EXPECT_FALSE(judge.Verdict().IsOver());
    EXPECT_EQ(judge.Board().GetFen(), game.GetFen());

    // A new game from the same position keeps nothing of the old one.
    game.SetFen(c.fen);
    for (size_t i = 0; i + 1 < c.cycle.size(); ++i)
        ASSERT_TRUE(game.RecordMove(Move(c.cycle[i])));
    judge.Follow(game);
    EXPECT_EQ(judge.Plies(), 3);
    EXPECT_FALSE(judge.Verdict().IsOver());
}

TEST(GameRulesTest, RefusesIllegalMovesAndNamesResults) {
    // A default-built judge refuses both the screenless cannon capture and a zero move, and counts
    // no ply for either.
    TRulesJudge judge;
    EXPECT_FALSE(judge.Play(Move("h2h7"))) << "a cannon cannot take without a screen";
    EXPECT_FALSE(judge.Play(0));
    EXPECT_EQ(judge.Plies(), 0);
    EXPECT_EQ(ResultText(R::RedWins), "1-0");
    EXPECT_EQ(ResultText(R::BlackWins), "0-1");
    EXPECT_EQ(ResultText(R::Draw), "1/2-1/2");
    EXPECT_EQ(ResultText(R::Ongoing), "*");
    EXPECT_EQ(ReasonWord(E::PerpetualChase), "perpetual-chase");
    // LoserOf gives the side that lost, and -1 for a draw.
    EXPECT_EQ(LoserOf(R::RedWins), tcc::kBlack);
    EXPECT_EQ(LoserOf(R::Draw), -1);
}

} // namespace
