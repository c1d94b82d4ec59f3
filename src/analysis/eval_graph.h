#pragma once

#include "analysis/pvlines.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class TccPosition;
class TGameController;

// The game's evaluation per ply, for the graph "局势图": the engine's score from Red's side,
// held to ±1000, for the position after each move. A ply's score is the analysis of its own
// position when there is one, otherwise the last line of the search that led to it (the search
// of the ply before, when the move played is the one it put first). Follows the game: scores of
// moves that are no longer in it (a new game, a game loaded, a take-back, a move played from an
// earlier ply) are dropped.
class TEvalGraph : public QObject {
    Q_OBJECT

public:
    static constexpr int kLimit = 1000;

    TEvalGraph() = default;
    // Follows the controller's board and thinking lines.
    explicit TEvalGraph(TGameController& game, QObject* parent = nullptr);

    // The score a line's score text stands for, from Red's side and held to ±kLimit: "35",
    // "-18", "20?" (a bound counts as its number), "mate 3" and "mate -3" (the limit). "mate 0"
    // is a loss for the side to move in the searched position. nullopt for unreadable text.
    static std::optional<int> ScoreValue(const QString& score, bool redToMove);

    // Takes the game as it is now, dropping the scores of moves that are no longer in it.
    void Follow(const TccPosition& game);
    // A new search starts: its first line replaces what an earlier search said of its position.
    void SearchStarted();
    // A thinking line about the game's current position.
    void AddLine(const TccPosition& game, const TPvLine& line);

    // Plies 0 (the start) to the game's last; at least 1.
    int PlyCount() const { return int(FMoves.size()); }
    int CurrentPly() const { return FCurrent; }
    std::optional<int> ScoreAt(int ply) const;

Q_SIGNALS:
    void Changed();

private:
    struct TSearchScore {
        int Score = 0;
        int Depth = 0;
        bool Bound = false;
        int Search = 0;        // which search said it
        std::string FirstMove; // the move its line put first, in coordinates
    };

    std::vector<std::string> FMoves; // the game's moves in coordinates; [0] its start position
    std::vector<std::optional<TSearchScore>> FScores; // what was said of each ply's position
    int FCurrent = 0;
    int FSearch = 0;
};
