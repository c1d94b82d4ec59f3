#include "analysis/eval_graph.h"

#include "game/gamecontroller.h"
#include "position/tcc_position.h"

#include <algorithm>

TEvalGraph::TEvalGraph(TGameController& game, QObject* parent) : QObject(parent) {
    Follow(game.Position());
    connect(&game, &TGameController::BoardChanged, this,
            [this, &game] { Follow(game.Position()); });
    connect(&game, &TGameController::ThinkingCleared, this, &TEvalGraph::SearchStarted);
    connect(&game, &TGameController::PvLineAdded, this,
            [this, &game](const TPvLine& line, const QString&, TThinkState state) {
                // Pondering lines are about a move the opponent has not made.
                if (state != TThinkState::Pondering)
                    AddLine(game.Position(), line);
            });
}

std::optional<int> TEvalGraph::ScoreValue(const QString& score, bool redToMove) {
    QString text = score.trimmed();
    if (text.endsWith(u'?'))
        text.chop(1);
    bool ok = false;
    if (text.startsWith(QStringLiteral("mate "))) {
        const int moves = text.mid(5).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        if (moves == 0) // the side to move is mated already
            return redToMove ? -kLimit : kLimit;
        return moves > 0 ? kLimit : -kLimit;
    }
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int(std::clamp<qint64>(value, -kLimit, kLimit));
}

void TEvalGraph::Follow(const TccPosition& game) {
    std::vector<std::string> moves;
    moves.reserve(game.m_MoveList.size());
    moves.push_back(game.GetFenAt(0));
    for (size_t i = 1; i < game.m_MoveList.size(); ++i)
        moves.push_back(game.m_MoveList[i].CoordText);
    const int current = game.m_CurIndex;
    if (moves == FMoves && current == FCurrent)
        return;
    // Scores hold as long as the moves that led to their positions are the same.
    const auto firstChange =
        std::mismatch(FMoves.begin(), FMoves.end(), moves.begin(), moves.end());
    const size_t kept = size_t(firstChange.first - FMoves.begin());
    FScores.resize(kept);
    FScores.resize(moves.size());
    FMoves = std::move(moves);
    FCurrent = current;
    Q_EMIT Changed();
}

void TEvalGraph::SearchStarted() {
    ++FSearch;
}

void TEvalGraph::AddLine(const TccPosition& game, const TPvLine& line) {
    if (game.m_MoveList.size() != FMoves.size() || game.m_CurIndex != FCurrent)
        Follow(game);
    const std::optional<int> score = ScoreValue(line.Score, game.m_Side == tcc::kRed);
    if (!score || FCurrent < 0 || FCurrent >= PlyCount())
        return;
    std::optional<TSearchScore>& said = FScores[size_t(FCurrent)];
    const bool bound = line.Score.endsWith(u'?');
    // Within one search the deepest line counts, an exact score over a bound of the same depth;
    // the lines of other best moves at the same depth come after the best one.
    if (said && said->Search == FSearch &&
        (line.Depth < said->Depth || (line.Depth == said->Depth && (bound || !said->Bound))))
        return;
    const QString first = line.PvMoves.section(u' ', 0, 0, QString::SectionSkipEmpty);
    said = TSearchScore{*score, line.Depth, bound, FSearch, first.toStdString()};
    Q_EMIT Changed();
}

std::optional<int> TEvalGraph::ScoreAt(int ply) const {
    if (ply < 0 || ply >= PlyCount())
        return std::nullopt;
    if (const std::optional<TSearchScore>& own = FScores[size_t(ply)])
        return own->Score;
    if (ply == 0)
        return std::nullopt;
    const std::optional<TSearchScore>& before = FScores[size_t(ply - 1)];
    if (before && before->FirstMove == FMoves[size_t(ply)])
        return before->Score;
    return std::nullopt;
}
