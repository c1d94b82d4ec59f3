#pragma once

#include "position/tcc_position.h"

#include <cstdint>
#include <string_view>
#include <vector>

// How a game ends by the rules: no legal move, repetition with perpetual check and perpetual
// chase judged, the move limit and material that can never mate. The details decided are in
// docs/rules.md.

enum class TGameResult : int8_t { Ongoing, RedWins, BlackWins, Draw };

enum class TEndReason : int8_t {
    None,
    Mate,
    Stalemate,
    PerpetualCheck, // the checking side loses; both checking perpetually is a draw
    PerpetualChase, // the chasing side loses; both chasing is a draw
    Repetition,     // repeated with neither side at fault: a draw
    MoveLimit,
    Material,
    // Ends that the players or the clock decide; the judge never gives these.
    Time,        // the side whose time ran out loses
    Resigned,    // the side that resigned loses
    Agreed,      // a draw agreed
    Adjudicated, // an engine game ended by the engines' scores: lost or drawn
};

struct TGameVerdict {
    TGameResult Result = TGameResult::Ongoing;
    TEndReason Reason = TEndReason::None;

    bool IsOver() const { return Result != TGameResult::Ongoing; }
    bool operator==(const TGameVerdict&) const = default;
};

// The result as a record writes it: "1-0", "0-1", "1/2-1/2" or "*".
std::string_view ResultText(TGameResult result);
// One word for the reason: "mate", "stalemate", "perpetual-check", "perpetual-chase",
// "repetition", "move-limit", "material", "time", "resigned", "agreed", "adjudication", or
// "none".
std::string_view ReasonWord(TEndReason reason);
// The side that lost (0 Red, 1 Black), or -1 when nobody did.
int LoserOf(TGameResult result);
// The result in which `side` wins.
TGameResult WinFor(int side);

// Judges a game move by move. It keeps its own board, the key of every position since the start
// and the plies since the last capture, so that each move costs a few table look-ups and the
// test for a legal move; a cycle's checks and chases are worked out only once a position occurs
// for the third time.
class TRulesJudge {
public:
    static constexpr int kDefaultMoveLimit = 60;

    explicit TRulesJudge(int moveLimit = kDefaultMoveLimit);

    // Moves of each side without a capture after which the game is drawn; 0 turns it off.
    void SetMoveLimit(int moves);
    int MoveLimit() const { return m_MoveLimit; }

    // Starts a game at `start` (its board and side to move); nothing earlier counts.
    void Start(const THistoryMove& start);
    // Plays a move of the side to move and judges the position after it; false, with nothing
    // changed, when the move is not legal.
    bool Play(int move);
    // Takes back the last move; nothing at the start.
    void TakeBack();
    // Brings the judge to `game`'s current entry from its entry 0, taking back and playing only
    // the moves in which it differs from what was judged before.
    void Follow(const TccPosition& game);

    const TGameVerdict& Verdict() const { return m_Verdict; }
    // Moves played since the start.
    int Plies() const { return int(m_Plies.size()) - 1; }
    const TccPosition& Board() const { return m_Board; }

private:
    struct TPly {
        uint64_t Key = 0;
        int Move = 0;
        int Captured = 0;
        int Quiet = 0;            // plies since the last capture (or the start)
        bool NoAttackers = false; // neither side has a knight, rook, cannon or pawn
    };

    void Push(int move);
    void Pop();
    bool NoAttackers() const;
    TGameVerdict Judge();
    TGameVerdict JudgeRepetition();
    TGameVerdict JudgeCycle(int first);

    int m_MoveLimit;
    TccPosition m_Board;
    std::vector<TPly> m_Plies;
    TGameVerdict m_Verdict;
};
