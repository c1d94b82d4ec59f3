#include "engine/protocol_driver.h"
#include "game/adjudicator.h"
#include "game/game_line.h"
#include "game/gamecontroller.h"
#include "position/board.h"

#include <algorithm>

namespace {

const char* const kDrawDeclined = QT_TRANSLATE_NOOP("TGameController", "电脑不同意和棋");

} // namespace

// The commands with which the user steers the game: modes, move-now, take-back, new game,
// switches, demonstration, level and clock changes, and the engine's loss and restart.

void TGameController::actAiRedExecute() {
    if (FEngineState != TEngineState::Ready)
        return;
    FAiRedDown = !FAiRedDown;
    if (FAiRedDown)
        FAiBlackDown = FAnalyzeDown = false;
    SetPlayMode();
}

void TGameController::actAiBlackExecute() {
    if (FEngineState != TEngineState::Ready)
        return;
    FAiBlackDown = !FAiBlackDown;
    if (FAiBlackDown)
        FAiRedDown = FAnalyzeDown = false;
    SetPlayMode();
}

void TGameController::actAnalyzeModeExecute() {
    if (FEngineState != TEngineState::Ready)
        return;
    FAnalyzeDown = !FAnalyzeDown;
    if (FAnalyzeDown)
        FAiRedDown = FAiBlackDown = false;
    SetPlayMode();
}

void TGameController::SetPlayMode() {
    Guarded([&] {
        AbandonSearch();
        if (FThinkState != TThinkState::Idle)
            SetThinkState(TThinkState::Idle);
        FEngineSide = FAiRedDown ? 0 : FAiBlackDown ? 1 : FAnalyzeDown ? 2 : -1;
        UpdateCommands();
        NextTurn(false);
    });
}

void TGameController::actAiStopExecute() {
    Guarded([&] {
        if (!SearchAsked())
            return;
        FAiStopOn = false;
        FEngine.Stop();
    });
}

void TGameController::actRollbackExecute() {
    Guarded([&] {
        if (FPosition.m_CurIndex < 2)
            return;
        AbandonSearch();
        // The moves taken back stay after the current one, so that stepping forward replays
        // them until a new move replaces them.
        FPosition.GoTo(FPosition.m_CurIndex - 2);
        SetCurrentNode(FNode->Parent->Parent);
        // The engine's predicted reply belonged to the position taken back.
        FPonderMove = {};
        FRecord->GameRewritten(FPosition, FTree);
        SetStatusText(QString());
        FMoverSide = FPosition.m_Side;
        ShowCurrentEntry();
        ClearSelection();
        Q_EMIT SelectionChanged(0);
        UpdateCommands();
        NextTurn(false);
    });
}

void TGameController::actFileNewExecute() {
    // The engine keeps the side it played: a player who plays Black against it wants the same
    // in the next game. Analysis and demonstration end with the game.
    const bool keepSide =
        (FEngineSide == 0 || FEngineSide == 1) && FEngineState != TEngineState::None && !FDemo;
    const std::string text = StartFen().toStdString();
    StartGame(
        [&] {
            FPosition.SetFen(text);
            FPosition.ClearGameInfo();
        },
        false, keepSide ? FEngineSide : -1);
}

bool TGameController::NewGameFromFen(const QString& fen, bool keepEngine) {
    std::string text = fen.trimmed().toStdString();
    if (!TccPosition::IsPlayableFen(text))
        return false;
    // A position of its own is a game of its own: nobody's names or result.
    StartGame(
        [&] {
            FPosition.SetFen(text);
            FPosition.ClearGameInfo();
        },
        keepEngine);
    return true;
}

void TGameController::LoadGame(const TccPosition& game, bool keepEngine) {
    StartGame([&] { FPosition = game; }, keepEngine);
}

void TGameController::LoadGame(const TccPosition& game, TMoveTree tree, bool keepEngine) {
    StartGame([&] { FPosition = game; }, keepEngine, -1, true, true, &tree);
}

void TGameController::TakeOverGame(const TccPosition& game, int engineSide, bool newGame,
                                   bool resetClock) {
    // No mode may wait for an engine that is not there; one that is starting gets the search
    // once it answers (the driver parks it), since the link may take the game first.
    if (FEngineState == TEngineState::None)
        engineSide = -1;
    StartGame([&] { FPosition = game; }, !newGame, engineSide, resetClock, newGame);
}

bool TGameController::PlayOpponentMove(int from, int to) {
    if (!tcc::OnBoard(from) || !tcc::OnBoard(to) || !FPosition.IsLegalMove(from, to))
        return false;
    Guarded([&] {
        ClearSelection();
        Q_EMIT SelectionChanged(0);
        PlayGameMove(from, to);
    });
    return true;
}

void TGameController::LinkEnded() {
    Guarded([&] {
        StopClock();
        FOutTimer.stop();
        AbandonSearch();
        FPonderMove = {};
        FEngineSide = -1;
        FAiRedDown = FAiBlackDown = FAnalyzeDown = false;
        ClearSelection();
        Q_EMIT SelectionChanged(0);
        ShowBoard(0, 0);
        SetThinkState(TThinkState::Idle);
    });
}

void TGameController::LinkChanged() {
    UpdateCommands();
}

void TGameController::StartGame(const std::function<void()>& setPosition, bool keepEngine,
                                int engineSide, bool resetClock, bool replacesGame,
                                TMoveTree* tree) {
    Guarded([&] {
        if (replacesGame)
            FRecord->GameReplacing(FPosition);
        StopClock();
        Q_EMIT ThinkingCleared();
        ClearSelection();
        FPonderMove = {};
        FEngineSide = -1;
        AbandonSearch();
        setPosition();
        const int current = FPosition.m_CurIndex;
        FTree = tree ? std::move(*tree) : MainLineTree(FPosition);
        FNode = FTree.Root();
        // The history is the tree's main line, shown at the entry the game came with.
        TMoveNode* shown = NodeOnLine(FTree.Root(), current);
        SetCurrentNode(shown ? shown : FTree.Root());
        FollowLine(FPosition, FNode);
        FMoverSide = FPosition.m_Side;
        FEngineSide = engineSide;
        FAiRedDown = engineSide == 0;
        FAiBlackDown = engineSide == 1;
        FAnalyzeDown = engineSide == 2;
        FDemo = false;
        FDeclaredEnd = {};
        FGameEnd = {};
        FAdjudicator.Reset();
        Q_EMIT SelectionChanged(0);
        ShowCurrentEntry();
        if (!keepEngine)
            FEngine.NewGame();
        SetThinkState(TThinkState::Idle);
        ClearThinking();
        FRecord->GameRewritten(FPosition, FTree);
        if (resetClock) {
            FClocks.ResetClocks(FLevel);
            Q_EMIT ClocksChanged();
        }
        FBook->GameStarted();
        NextTurn(true);
    });
}

bool TGameController::GoToPly(int index) {
    const TGameCommands commands = Commands();
    // Stepping forward in a game against the engine replays a move taken back together with
    // the engine's reply to it, so that the user is to move again.
    const bool redo = !commands.GotoMove && commands.NextMove && index == FPosition.m_CurIndex + 1;
    if (redo)
        index = std::min(index + 1, FPosition.LastIndex());
    if (!(commands.GotoMove || redo) || index == FPosition.m_CurIndex || index < 0 ||
        index > FPosition.LastIndex())
        return false;
    MoveToNode(NodeOnLine(FNode, index), FAnalyzeDown || redo);
    return true;
}

void TGameController::EditGameInfo(const std::function<void(TccPosition&)>& edit) {
    Guarded([&] {
        edit(FPosition);
        FRecord->GameRewritten(FPosition, FTree);
    });
}

void TGameController::SetPonder(bool on) {
    Guarded([&] {
        FPonder = on;
        ParkPonderOption();
        if (!on && FThinkState == TThinkState::Pondering) {
            AbandonSearch();
            SetThinkState(TThinkState::Idle);
        }
    });
}

void TGameController::SetAnalysisLines(int lines) {
    lines = std::clamp(lines, 1, 5);
    if (lines == FAnalysisLines)
        return;
    FAnalysisLines = lines;
    if (FThinkState != TThinkState::Analysing)
        return;
    Guarded([&] {
        AbandonSearch();
        StartAnalysis();
    });
}

void TGameController::ParkPonderOption() {
    FEngine.SetOption(QStringLiteral("Ponder"),
                      FPonder ? QStringLiteral("true") : QStringLiteral("false"), true);
}

void TGameController::SetOwnBook(bool on) {
    FOwnBook = on;
}

void TGameController::SetDemo(bool on) {
    if (on == FDemo || (on && FEngineState != TEngineState::Ready))
        return;
    Guarded([&] {
        if (on) {
            FDemo = true;
            FAdjudicator.Reset();
            SetThinkState(TThinkState::Demonstrating);
            FClocks.ResetClocks(FLevel);
            Q_EMIT ClocksChanged();
            NextTurn(false);
        } else {
            FDemo = false;
            AbandonSearch();
            StopClock();
            FEngineSide = -1;
            SetThinkState(TThinkState::Idle);
        }
    });
}

void TGameController::LevelChanged(const TEngineLevel& previous) {
    const auto fixed = [](int kind) {
        return kind == TEngineLevel::FixedDepth || kind == TEngineLevel::TimePerMove;
    };
    const bool timeOutChanged = previous.TimeOut != FLevel.TimeOut;
    if (!timeOutChanged && fixed(previous.Kind) && fixed(FLevel.Kind))
        return;
    if (timeOutChanged) {
        if (FLevel.TimeOut != 0) {
            FOutTimer.setInterval(FLevel.TimeOut * 1000);
            if (SearchAsked() && FAiStopOn)
                FOutTimer.start();
        } else {
            FOutTimer.stop();
        }
    }
    FClocks.ResetClocks(FLevel);
    Q_EMIT ClocksChanged();
}

void TGameController::AdjustLeftTime(qint32 red, qint32 black) {
    FClocks.AdjustRemaining(tcc::kRed, red);
    FClocks.AdjustRemaining(tcc::kBlack, black);
    Q_EMIT ClocksChanged();
}

void TGameController::SetClipboardHasText(bool hasText) {
    FClipboardHasText = hasText;
    UpdateCommands();
}

void TGameController::TimerTimer() {
    FClocks.ChargeElapsedTime(FPosition.m_Side, FTicks.Now());
    Q_EMIT ClocksChanged();
    if (TimeRanOut(FPosition.m_Side))
        DeclareEnd({WinFor(1 - FPosition.m_Side), TEndReason::Time});
}

void TGameController::SetMoveLimit(int moves) {
    FRules.SetMoveLimit(moves);
}

bool TGameController::Resign() {
    const int side =
        FEngineSide == tcc::kRed || FEngineSide == tcc::kBlack ? 1 - FEngineSide : FPosition.m_Side;
    return DeclareEnd({WinFor(1 - side), TEndReason::Resigned});
}

bool TGameController::AgreeDraw() {
    const bool againstEngine = !FDemo && (FEngineSide == tcc::kRed || FEngineSide == tcc::kBlack);
    const bool offered = FDrawOfferPly >= 0 && FDrawOfferPly == FPosition.m_CurIndex;
    const bool open = !FGameOver && FPosition.m_CurIndex == FPosition.LastIndex();
    if (againstEngine && !offered && open &&
        !EngineAcceptsDraw(FSearchScore, FEngineSide, FAdjudicator.Rules().DrawScore)) {
        SetStatusText(tr(kDrawDeclined));
        return false;
    }
    return DeclareEnd({TGameResult::Draw, TEndReason::Agreed});
}

void TGameController::OutTimerTimer() {
    if (FAiStopOn)
        actAiStopExecute();
}

void TGameController::EngineLost() {
    DropEngine(TEngineState::None);
}

void TGameController::EngineStarting() {
    DropEngine(TEngineState::Starting);
    FEngineLines = 1; // a fresh engine starts at its default
    Guarded([&] { ParkPonderOption(); });
}

void TGameController::EngineReady() {
    FEngineState = TEngineState::Ready;
    ShowStatus();
    UpdateCommands();
    Q_EMIT EngineStateChanged(FEngineState);
}

void TGameController::DropEngine(TEngineState state) {
    // No mode may wait for an engine that does not answer: the user plays both sides meanwhile.
    FEngineState = state;
    FIgnoreTimes = 0;
    FAiRedDown = FAiBlackDown = FAnalyzeDown = false;
    FDemo = false;
    FEngineSide = -1;
    FPonderMove = {};
    StopClock();
    FOutTimer.stop();
    ClearThinking();
    SetThinkState(TThinkState::Idle);
}
