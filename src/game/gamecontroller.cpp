#include "game/gamecontroller.h"

#include "config/tessaly_error.h"
#include "engine/protocol_driver.h"
#include "game/game_end_text.h"
#include "position/board.h"
#include "position/notation.h"

#include <string_view>

namespace {

const char* const kInvalidMove = QT_TRANSLATE_NOOP("TGameController", "引擎送来的着法不合法.(%1)");
const char* const kBookMove = QT_TRANSLATE_NOOP("TGameController", "开局库着法: %1");
const char* const kDrawOffered =
    QT_TRANSLATE_NOOP("TGameController", "电脑提和 (选择「提和」接受, 走棋则拒绝)");
const char* const kEngineStarting = QT_TRANSLATE_NOOP("TGameController", "正在启动引擎...");
const char* const kNoEngine = QT_TRANSLATE_NOOP("TGameController", "未加载引擎");

// The move named by the four coordinate characters of a line from `at`, or 0.
int MoveAt(const QString& line, qsizetype at) {
    const QByteArray text = line.mid(at, 4).toLatin1(); // other characters become '?'
    return CoordToMove(std::string_view(text.constData(), size_t(text.size())));
}

} // namespace

QString TGameController::StartFen() {
    return QString::fromLatin1(TccPosition::kStartFen.data(),
                               qsizetype(TccPosition::kStartFen.size()));
}

TGameController::TGameController(TProtocolDriver& engine, TEngineLevel& level,
                                 const ITickSource& ticks, QObject* parent)
    : QObject(parent), FEngine(engine), FLevel(level), FTicks(ticks) {
    FTimer.setInterval(1000);
    connect(&FTimer, &QTimer::timeout, this, &TGameController::TimerTimer);
    FOutTimer.setInterval(FLevel.TimeOut * 1000);
    // A coarse timer may fire 5% early: a forced move comes no sooner than the level allows.
    FOutTimer.setTimerType(Qt::PreciseTimer);
    connect(&FOutTimer, &QTimer::timeout, this, &TGameController::OutTimerTimer);
}

void TGameController::Guarded(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const TessalyError& error) {
        Q_EMIT ErrorRaised(error.Message());
    } catch (const std::exception& error) {
        Q_EMIT ErrorRaised(QString::fromLocal8Bit(error.what()));
    }
    UpdateCommands();
}

TGameCommands TGameController::Commands() const {
    TGameSituation situation;
    situation.State = FThinkState;
    situation.Engine = FEngineState;
    situation.EngineSide = FEngineSide;
    situation.AiStopOn = FAiStopOn;
    situation.LinkActive = FLink->IsActive();
    situation.LinkAutoMode = FLink->IsAutoMode();
    situation.ClipboardHasText = FClipboardHasText;
    situation.Demo = FDemo;
    situation.CurrentPly = FPosition.m_CurIndex;
    situation.PlyCount = FPosition.LastIndex();
    situation.VariationAhead = FNode->Children.size() > 1;
    situation.InVariation = !FNode->OnMainLine();
    situation.AiRedDown = FAiRedDown;
    situation.AiBlackDown = FAiBlackDown;
    situation.AnalyzeDown = FAnalyzeDown;
    return DeriveCommands(situation);
}

void TGameController::UpdateCommands() {
    const TGameCommands commands = Commands();
    if (commands == FLastCommands)
        return;
    FLastCommands = commands;
    Q_EMIT CommandsChanged();
}

void TGameController::SetThinkState(TThinkState state) {
    FThinkState = state;
    FAiStopOn = state == TThinkState::Thinking || state == TThinkState::Analysing ||
                state == TThinkState::Demonstrating;
    UpdateCommands();
}

void TGameController::SetStatusText(const QString& text) {
    FStatusText = text;
    FStatusShowsBookMove = false;
    ShowStatus();
}

void TGameController::ShowStatus() {
    QString shown = FStatusText;
    if (shown.isEmpty() && FEngineState == TEngineState::Starting)
        shown = tr(kEngineStarting);
    else if (shown.isEmpty() && FEngineState == TEngineState::None)
        shown = tr(kNoEngine);
    if (shown == FShownStatus)
        return;
    FShownStatus = shown;
    Q_EMIT StatusTextChanged(shown);
}

void TGameController::ShowBoard(int moveFrom, int moveTo) {
    Q_EMIT BoardChanged(moveFrom, moveTo);
}

void TGameController::ShowCurrentEntry() {
    const THistoryMove& entry = FPosition.m_MoveList[size_t(FPosition.m_CurIndex)];
    ShowBoard(entry.SrcSq, entry.DstSq);
}

void TGameController::ClearSelection() {
    FSelectedSq = 0;
}

void TGameController::ClearThinking() {
    FPvLines.Reset();
    SetStatusText(QString());
}

void TGameController::StartSearch(const QString& position, const QString& go, int lines) {
    // Sent at once when the engine is free, so that the search waits for its "readyok".
    if (lines != FEngineLines) {
        FEngine.SetOption(QStringLiteral("MultiPV"), QString::number(lines), false);
        FEngineLines = lines;
    }
    FEngine.StartSearch(position, go);
    FSearchScore.clear();
}

void TGameController::StartAnalysis() {
    Q_EMIT ThinkingCleared();
    ClearThinking();
    StartSearch(QString::fromStdString(FPosition.GetEngineFen()), QStringLiteral("go infinite"),
                FAnalysisLines);
    SetThinkState(TThinkState::Analysing);
}

void TGameController::AbandonSearch() {
    // A search still parked in the driver never goes out, so it has no answer to discard.
    FEngine.DropPendingSearch();
    // Each abandoned search discards exactly one answer, however often it is abandoned.
    if (FEngine.IsSearching() && FIgnoreTimes == 0) {
        FIgnoreTimes = 1;
        FEngine.Stop();
    }
}

void TGameController::StopClock() {
    FTimer.stop();
}

void TGameController::PauseClock() {
    if (FTimer.isActive()) {
        FTimer.stop();
        FClocks.ChargeElapsedTime(FPosition.m_Side, FTicks.Now());
        Q_EMIT ClocksChanged();
    }
}

bool TGameController::ClockWanted() const {
    return FDemo || FEngineSide == tcc::kRed || FEngineSide == tcc::kBlack || FLink->IsActive();
}

void TGameController::StopTimers() {
    FOutTimer.stop();
    FTimer.stop();
}

bool TGameController::SearchAsked() const {
    return FEngine.IsSearching() || FEngine.HasPendingSearch();
}

std::optional<TPonderMove> TGameController::PonderMove() const {
    if (FPonderMove.From == 0)
        return std::nullopt;
    return FPonderMove;
}

// --- turns ---

void TGameController::NextTurn(bool noClock) {
    ++FTurnSerial;
    FGameOver = false;
    const int side = FPosition.m_Side;
    if (FBook->HasBookFor(side))
        FBook->RefreshPanel(FPosition);

    if (FPosition.m_CurIndex == FPosition.LastIndex()) {
        FRules.Follow(FPosition);
        const bool declared = FDeclaredEnd.IsOver() && FDeclaredAt == FPosition.LastIndex();
        if (FRules.Verdict().IsOver() || declared) {
            EndGame(FRules.Verdict().IsOver() ? FRules.Verdict() : FDeclaredEnd);
            return;
        }
    }
    FGameEnd = {};
    if (!noClock) {
        FClocks.StartMove(side, FTicks.Now());
        FTimer.start();
        Q_EMIT ClocksChanged();
    }
    if (FEngineSide == side || FDemo)
        EngineMoves();
    else
        UserMoves();
    ClearSelection();
}

void TGameController::EndGame(const TGameVerdict& verdict) {
    // A ponder or analysis search would go on reading a finished game.
    AbandonSearch();
    FAnalyzeDown = false;
    SetThinkState(TThinkState::Idle);
    FOutTimer.stop();
    PauseClock();
    FGameEnd = verdict;
    const QString endText = GameEndText(verdict, FRules.MoveLimit());
    SetStatusText(endText);
    ClearSelection();
    FGameOver = true;
    const std::string result(ResultText(verdict.Result));
    // The reason goes into the record with the result, after the move that ended the game; a
    // record opened with its result already in it is left as it was.
    if (FPosition.m_Result != result)
        AddClosingComment(endText.toStdString());
    SetResult(result);
    Q_EMIT GameEnded(LoserOf(verdict.Result));
}

bool TGameController::DeclareEnd(const TGameVerdict& verdict) {
    if (FGameOver || FPosition.m_CurIndex != FPosition.LastIndex())
        return false;
    Guarded([&] {
        FDeclaredEnd = verdict;
        FDeclaredAt = FPosition.LastIndex();
        EndGame(verdict);
    });
    return true;
}

bool TGameController::TimeRanOut(int side) const {
    if (!FLoseOnTime || FLevel.Kind != TEngineLevel::TimePerGame || !ClockWanted())
        return false;
    // A move begun with less than the byoyomi left (a game of byoyomi alone) has the byoyomi.
    const TGameClocks::TSideClock& clock = FClocks.Side(side);
    const qint64 byoyomi = qint64(FLevel.Byoyomi) * 1000;
    if (byoyomi > qint64(clock.Remaining) + clock.ThisMove)
        return clock.ThisMove >= byoyomi;
    return clock.Remaining <= 0;
}

void TGameController::AddClosingComment(const std::string& text) {
    std::string& comment = FNode->Comment;
    if (comment.find(text) != std::string::npos)
        return;
    comment += (comment.empty() ? "" : "\n") + text;
}

void TGameController::SetResult(const std::string& result) {
    if (FPosition.m_Result == result)
        return;
    FPosition.m_Result = result;
    FRecord->GameRewritten(FPosition, FTree);
}

void TGameController::EngineMoves() {
    if (FOwnBook) {
        if (const int move = FBook->OwnBookPick(FPosition); move != 0) {
            // Played from the event loop, never inside the turn logic that chose it.
            const int serial = FTurnSerial;
            QMetaObject::invokeMethod(
                this,
                [this, move, serial] {
                    if (serial == FTurnSerial)
                        PlayBookMove(move);
                },
                Qt::QueuedConnection);
            return;
        }
    }
    // Every search gets the whole time-out, in a demonstration too.
    if (FLevel.TimeOut != 0) {
        FOutTimer.setInterval(FLevel.TimeOut * 1000);
        FOutTimer.start();
    }
    const QString position = QString::fromStdString(FPosition.GetEngineFen());
    const QString go = FClocks.BuildGoCommand(FLevel, FPosition.m_Side, false);
    if (FThinkState == TThinkState::Pondering) {
        const THistoryMove& last = FPosition.m_MoveList[FPosition.m_CurIndex];
        if (last.SrcSq == FPonderMove.From && last.DstSq == FPonderMove.To) {
            FEngine.PonderHit();
        } else {
            AbandonSearch();
            ClearThinking();
            StartSearch(position, go);
        }
        SetThinkState(TThinkState::Thinking);
        FPonderMove = {};
    } else {
        Q_EMIT ThinkingCleared();
        ClearThinking();
        StartSearch(position, go);
        if (!FDemo)
            SetThinkState(TThinkState::Thinking);
    }
    FAiStopOn = true;
}

void TGameController::UserMoves() {
    FAiStopOn = false;
    FOutTimer.stop();
    const int side = FPosition.m_Side;
    if (FAnalyzeDown) {
        StartAnalysis();
    } else if (FPonder && 1 - side == FEngineSide) {
        Q_EMIT ThinkingCleared();
        // A predicted reply only counts while it is still a legal move here.
        if (FPonderMove.From != 0 && !FPosition.IsLegalMove(FPonderMove.From, FPonderMove.To))
            FPonderMove = {};
        if (FPonderMove.From != 0) {
            ClearThinking();
            StartSearch(QString::fromStdString(
                            FPosition.GetEngineFenAfter(FPonderMove.From, FPonderMove.To)),
                        FClocks.BuildGoCommand(FLevel, side, true));
        } else {
            StartSearch(QString::fromStdString(FPosition.GetEngineFen()),
                        QStringLiteral("go infinite"));
        }
        SetThinkState(TThinkState::Pondering);
    } else {
        SetThinkState(TThinkState::Idle);
    }
}

void TGameController::PlayGameMove(int from, int to, TBranchChoice whenBranching) {
    const int side = FPosition.m_Side;
    if (FTimer.isActive()) {
        FTimer.stop();
        FClocks.ChargeElapsedTime(side, FTicks.Now());
        // A move made after the time ran out comes too late.
        if (TimeRanOut(side)) {
            Q_EMIT ClocksChanged();
            DeclareEnd({WinFor(1 - side), TEndReason::Time});
            return;
        }
    }
    FClocks.AddIncrement(side, FLevel);
    const int move = tcc::MoveCode(from, to);
    if (!FPosition.RecordMove(move))
        return;
    FDeclaredEnd = {}; // a move played after an end is a game going on
    if (FStatusShowsBookMove)
        SetStatusText(QString());
    FDrawOfferPly = -1; // a move answers an offer by declining it
    RecordInTree(move, whenBranching);
    const THistoryMove& entry = FPosition.m_MoveList[FPosition.m_CurIndex];
    ShowBoard(from, to);
    Q_EMIT MoveSound(FPosition.IsChecked(FPosition.m_Side) ? 2 : entry.Captured != 0 ? 1 : 0);
    Q_EMIT ClocksChanged();
    FMoverSide = FPosition.m_Side;
    UpdateCommands();
    if (!FDemo && FLink->IsActive() && FLink->IsAutoMode())
        FLink->PlayMove(move);
    NextTurn(false);
}

void TGameController::PlayBookMove(int move, bool chosenByUser) {
    Guarded([&] {
        const int from = tcc::MoveSrc(move), to = tcc::MoveDst(move);
        if (!tcc::OnBoard(from) || !tcc::OnBoard(to) || !FPosition.IsLegalMove(from, to))
            return;
        const std::optional<TBranchChoice> choice =
            chosenByUser ? ChooseBranch(move) : TBranchChoice::Variation;
        if (!choice)
            return;
        // A pondering search is settled by the user's move itself (hit or miss), as after a
        // board move.
        if (!chosenByUser || FThinkState != TThinkState::Pondering)
            AbandonSearch();
        const int before = FPosition.m_CurIndex;
        PlayGameMove(from, to, *choice);
        // The status bar says the move came from the book until the next search or move.
        if (FPosition.m_CurIndex == before + 1 && !FGameOver && !FDeclaredEnd.IsOver()) {
            const THistoryMove& entry = FPosition.m_MoveList[size_t(FPosition.m_CurIndex)];
            SetStatusText(tr(kBookMove).arg(QString::fromStdString(entry.ChineseText)));
            FStatusShowsBookMove = true;
        }
    });
}

// --- input ---

void TGameController::PlayChosenBookMove(int move) {
    const bool allowed = FLink->IsActive() ? FEngineSide == FPosition.m_Side : !FDemo;
    if (allowed)
        PlayBookMove(move, true);
}

void TGameController::ccBoardSelectSquare(int square, bool offerToBook) {
    if (!tcc::OnBoard(square) || !Commands().Board)
        return;
    Guarded([&] {
        const int slot = FPosition.m_Squares[square];
        const bool ownPiece = slot != 0 && tcc::SideOfSlot(slot) == FMoverSide;
        if (FSelectedSq != 0 && !ownPiece) {
            if (square == FSelectedSq || !FPosition.IsLegalMove(FSelectedSq, square))
                return;
            if (offerToBook) {
                FBook->AddBookMove(FPosition, tcc::MoveCode(FSelectedSq, square));
                Q_EMIT SelectionChanged(FSelectedSq);
                return;
            }
            const int from = FSelectedSq;
            const std::optional<TBranchChoice> choice = ChooseBranch(tcc::MoveCode(from, square));
            if (!choice) {
                ClearSelection();
                Q_EMIT SelectionChanged(0);
                return;
            }
            if (FAnalyzeDown)
                AbandonSearch();
            PlayGameMove(from, square, *choice);
            return;
        }
        if (!ownPiece || square == FSelectedSq || FGameOver)
            return;
        FSelectedSq = square;
        Q_EMIT SelectionChanged(square);
    });
}

void TGameController::MyEngineOutput(const QStringList& lines) {
    Guarded([&] {
        for (const QString& line : lines) {
            if (FIgnoreTimes > 0) {
                if (line.startsWith(QStringLiteral("bestmove"))) {
                    Q_EMIT DebugRecord(
                        QStringLiteral("%1,FIgnoreTimes=%2.").arg(line).arg(FIgnoreTimes));
                    --FIgnoreTimes;
                }
                continue;
            }
            if (line.startsWith(QStringLiteral("info depth ")) &&
                line.contains(QStringLiteral(" pv "))) {
                const std::optional<TPonderMove> ponder =
                    FThinkState == TThinkState::Pondering ? PonderMove() : std::nullopt;
                if (FPvLines.ParsePvLine(line, ponder, RedToMoveInSearch(ponder))) {
                    if (!ponder)
                        FSearchScore = FPvLines.Line().Score;
                    Q_EMIT PvLineAdded(FPvLines.Line(), FPvLines.Fen(), FThinkState);
                }
            } else if (line.startsWith(QStringLiteral("bestmove"))) {
                Q_EMIT DebugRecord(
                    QStringLiteral("%1,FIgnoreTimes=%2.").arg(line).arg(FIgnoreTimes));
                TakeBestMove(line);
            }
        }
    });
    if (!lines.isEmpty()) {
        const std::optional<TPonderMove> ponder =
            FThinkState == TThinkState::Pondering ? PonderMove() : std::nullopt;
        const QString status = FPvLines.BuildStatusLine(lines, ponder, RedToMoveInSearch(ponder));
        // The answer that ended the game must not wipe out the game's result, nor the one
        // that came with a draw offer the offer.
        if (!FGameOver && FDrawOfferPly != FPosition.m_CurIndex)
            SetStatusText(status);
    }
}

bool TGameController::RedToMoveInSearch(const std::optional<TPonderMove>& ponder) const {
    // While pondering, the searched position is the one after the predicted move.
    return ponder ? FPosition.m_Side == tcc::kBlack : FPosition.m_Side == tcc::kRed;
}

void TGameController::TakeBestMove(const QString& line) {
    if (!line.startsWith(QStringLiteral("bestmove ")) || line.size() < 13)
        throw TessalyError(tr(kInvalidMove).arg(line));
    // An engine that gives up says so after its move, or in place of one.
    if (line.split(u' ').contains(QStringLiteral("resign"))) {
        DeclareEnd({WinFor(1 - FPosition.m_Side), TEndReason::Resigned});
        return;
    }
    const int move = MoveAt(line, 9);
    FPonderMove = {};
    if (const qsizetype at = line.indexOf(QStringLiteral("ponder ")); at >= 0) {
        if (const int ponder = MoveAt(line, at + 7); ponder != 0)
            FPonderMove = {tcc::MoveSrc(ponder), tcc::MoveDst(ponder)};
    }
    const int from = tcc::MoveSrc(move), to = tcc::MoveDst(move);
    if (move == 0 || !FPosition.IsLegalMove(from, to))
        throw TessalyError(tr(kInvalidMove).arg(line));
    // A draw offer comes with the move, after it as the protocols of the UCCI kind have it.
    const bool offersDraw = line.split(u' ').contains(QStringLiteral("draw"));
    // In an engine game the thresholds may end the game in place of the move.
    if (int score = 0; FDemo && ParseGridScore(FSearchScore, score)) {
        const TGameVerdict verdict =
            FAdjudicator.AddScore(FPosition.m_Side, FPosition.m_CurIndex + 1, score);
        if (verdict.IsOver()) {
            DeclareEnd(verdict);
            return;
        }
    }
    PlayGameMove(from, to);
    if (offersDraw)
        EngineOffersDraw();
}

void TGameController::EngineOffersDraw() {
    if (FGameOver || FDeclaredEnd.IsOver())
        return;
    // One engine plays both sides of a demonstration: its offer is its own answer.
    if (FDemo) {
        DeclareEnd({TGameResult::Draw, TEndReason::Agreed});
        return;
    }
    FDrawOfferPly = FPosition.m_CurIndex;
    SetStatusText(tr(kDrawOffered));
}
