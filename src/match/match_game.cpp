#include "match/match_game.h"

#include "config/tessaly_error.h"
#include "engine/engine.h"
#include "position/notation.h"

#include <climits>

namespace {

constexpr int kMateScore = 30000;

// The score and depth words of an information line, into `note`; other lines leave it as it was.
void ReadInfo(const QString& line, TMoveNote& note) {
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        bool ok = false;
        if (words[i] == u"depth") {
            if (const int depth = words[i + 1].toInt(&ok); ok)
                note.Depth = depth;
        } else if (words[i] == u"score" && words[i + 1] == u"mate" && i + 2 < words.size()) {
            if (const int moves = words[i + 2].toInt(&ok); ok)
                note.Score = moves >= 0 ? kMateScore : -kMateScore;
        } else if (words[i] == u"score") {
            if (const int score = words[i + 1].toInt(&ok); ok)
                note.Score = score;
        }
    }
}

} // namespace

TMatchGame::TMatchGame(std::array<CEngine*, 2> engines, std::array<TSearchLimit, 2> limits,
                       const TGameRules& rules, QObject* parent)
    : QObject(parent), FEngines(engines), FLimits(limits), FRules(rules), FJudge(rules.MoveLimit) {
    FAdjudicator.SetRules(rules.Adjudication);
    FDeadline.setSingleShot(true);
    connect(&FDeadline, &QTimer::timeout, this, &TMatchGame::TimeUp);
    for (int side = 0; side < 2; ++side) {
        connect(FEngines[size_t(side)], &CEngine::EngineOutput, this,
                [this, side](const QStringList& lines) { Output(side, lines); });
        connect(FEngines[size_t(side)], &CEngine::EngineTerminated, this,
                [this, side] { Terminated(side); });
        connect(FEngines[size_t(side)], &CEngine::EngineError, this,
                [this, side] { Terminated(side); });
    }
}

bool TMatchGame::Start(const TOpening& opening) {
    if (!FPosition.SetFen(opening.Fen))
        return false;
    for (const int move : opening.Moves) {
        if (!FPosition.RecordMove(move))
            return false;
    }
    FOpeningPlies = FPosition.LastIndex();
    FJudge.Start(FPosition.m_MoveList[0]);
    FJudge.Follow(FPosition);
    for (int side = 0; side < 2; ++side)
        FRemaining[size_t(side)] = FLimits[size_t(side)].BaseMs;
    FOver = false;
    try {
        for (CEngine* engine : FEngines)
            engine->NewGame();
    } catch (const TessalyError&) {
        // A dead engine is reported by its own signal.
    }
    // The opening may already be over by the rules; the end is told from the event loop.
    QMetaObject::invokeMethod(this, &TMatchGame::Ask, Qt::QueuedConnection);
    return true;
}

QString TMatchGame::GoCommand(int side) const {
    const TSearchLimit& limit = FLimits[size_t(side)];
    QString go = QStringLiteral("go");
    if (limit.Clock) {
        // The increments go out in whole seconds, as the engine contract has them.
        const qint64 increment = limit.IncrementMs / 1000;
        go += QStringLiteral(" wtime %1 btime %2 winc %3 binc %3")
                  .arg(std::max<qint64>(FRemaining[0], 1))
                  .arg(std::max<qint64>(FRemaining[1], 1))
                  .arg(increment);
        if (limit.ClockMoves > 0)
            go += QStringLiteral(" movestogo %1")
                      .arg(limit.ClockMoves - FMovesPlayed[size_t(side)] % limit.ClockMoves);
    }
    if (limit.Depth > 0)
        go += QStringLiteral(" depth %1").arg(limit.Depth);
    if (limit.Nodes > 0)
        go += QStringLiteral(" nodes %1").arg(limit.Nodes);
    if (limit.MoveTimeMs > 0)
        go += QStringLiteral(" movetime %1").arg(limit.MoveTimeMs);
    return go;
}

void TMatchGame::Ask() {
    if (FOver)
        return;
    if (const TGameVerdict& verdict = FJudge.Verdict(); verdict.IsOver()) {
        End(verdict.Result, QString::fromLatin1(ReasonWord(verdict.Reason)));
        return;
    }
    if (FRules.MaxMoves > 0 && FPosition.LastIndex() - FOpeningPlies >= 2 * FRules.MaxMoves) {
        End(TGameResult::Draw, QStringLiteral("max-moves"));
        return;
    }
    const int side = FPosition.m_Side;
    const TSearchLimit& limit = FLimits[size_t(side)];
    FCurrent = {};
    FThinking.start();
    qint64 allowed = -1;
    if (limit.Clock)
        allowed = FRemaining[size_t(side)];
    if (limit.MoveTimeMs > 0)
        allowed = allowed < 0 ? limit.MoveTimeMs : std::min<qint64>(allowed, limit.MoveTimeMs);
    FStalled = allowed < 0 && limit.StallMs > 0;
    if (FStalled)
        allowed = limit.StallMs;
    if (allowed >= 0)
        FDeadline.start(int(std::min<qint64>(allowed + limit.MarginMs, INT_MAX)));
    try {
        FEngines[size_t(side)]->StartSearch(QString::fromStdString(FPosition.GetEngineFen()),
                                            GoCommand(side));
    } catch (const TessalyError&) {
        Terminated(side);
    }
}

void TMatchGame::Output(int side, const QStringList& lines) {
    if (FOver || side != FPosition.m_Side)
        return;
    for (const QString& line : lines) {
        if (line.startsWith(u"info ") && !line.startsWith(u"info string"))
            ReadInfo(line, FCurrent);
        else if (line.startsWith(u"bestmove")) {
            BestMove(side, line);
            return;
        }
    }
}

void TMatchGame::BestMove(int side, const QString& line) {
    FDeadline.stop();
    const qint64 used = FThinking.elapsed();
    const TSearchLimit& limit = FLimits[size_t(side)];
    if (limit.Clock) {
        qint64& remaining = FRemaining[size_t(side)];
        remaining -= used;
        if (remaining + limit.MarginMs < 0) {
            End(WinFor(1 - side), QStringLiteral("time"));
            return;
        }
        remaining += limit.IncrementMs;
        if (limit.ClockMoves > 0 && (FMovesPlayed[size_t(side)] + 1) % limit.ClockMoves == 0)
            remaining += limit.BaseMs;
    } else if (limit.MoveTimeMs > 0 && used > limit.MoveTimeMs + limit.MarginMs) {
        End(WinFor(1 - side), QStringLiteral("time"));
        return;
    }
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.contains(QStringLiteral("resign"))) {
        End(WinFor(1 - side), QString::fromLatin1(ReasonWord(TEndReason::Resigned)));
        return;
    }
    const int move = words.size() >= 2 ? CoordToMove(words[1].toStdString()) : 0;
    if (move == 0 || !FPosition.IsLegalMove(tcc::MoveSrc(move), tcc::MoveDst(move))) {
        End(WinFor(1 - side), QStringLiteral("illegal-move"));
        return;
    }
    if (FCurrent.Depth > 0) {
        const int redScore = side == tcc::kRed ? FCurrent.Score : -FCurrent.Score;
        const TGameVerdict verdict =
            FAdjudicator.AddScore(side, FPosition.LastIndex() - FOpeningPlies + 1, redScore);
        if (verdict.IsOver()) {
            End(verdict.Result, QString::fromLatin1(ReasonWord(verdict.Reason)));
            return;
        }
    }
    FPosition.RecordMove(move);
    FJudge.Play(move);
    FNotes.push_back(FCurrent);
    ++FMovesPlayed[size_t(side)];
    Ask();
}

void TMatchGame::Terminated(int side) {
    if (FOver)
        return;
    FFailedSide = side;
    End(WinFor(1 - side), QStringLiteral("crash"));
}

void TMatchGame::TimeUp() {
    if (FOver)
        return;
    const int side = FPosition.m_Side;
    // Told to stop, so that a live engine is free again for the next game.
    try {
        FEngines[size_t(side)]->Stop();
    } catch (const TessalyError&) {
    }
    End(WinFor(1 - side), FStalled ? QStringLiteral("stalled") : QStringLiteral("time"));
}

void TMatchGame::End(TGameResult result, const QString& termination) {
    FOver = true;
    FDeadline.stop();
    FResult = result;
    FTermination = termination;
    FPosition.m_Result = std::string(ResultText(result));
    Q_EMIT Finished();
}
