#pragma once

#include "analysis/pvlines.h"
#include "engine/enginelevel.h"
#include "game/adjudicator.h"
#include "game/game_commands.h"
#include "game/game_hooks.h"
#include "game/gameclocks.h"
#include "game/tick_source.h"
#include "position/game_rules.h"
#include "position/tcc_position.h"
#include "records/move_tree.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class TProtocolDriver;

// The game in progress and everything decided after each move: whose turn it is, what the
// engine is asked, which of its answers are taken (FIgnoreTimes discards those of abandoned
// searches), pondering, clocks, the game commands and the enabling of every command. Headless:
// the main window binds to its signals and calls its operations.
class TGameController : public QObject {
    Q_OBJECT

public:
    // The start position, as the position model spells it.
    static QString StartFen();

    TGameController(TProtocolDriver& engine, TEngineLevel& level, const ITickSource& ticks,
                    QObject* parent = nullptr);

    // Seams to the subsystems that plug in later; the defaults do nothing.
    void SetBook(IGameBook* book) { FBook = book ? book : &FNoBook; }
    void SetRecord(IGameRecord* record) { FRecord = record ? record : &FNoRecord; }
    void SetLink(IGameLink* link) { FLink = link ? link : &FNoLink; }
    void SetAsk(IGameAsk* ask) { FAsk = ask ? ask : &FNoAsk; }
    // The answer that stands for every move from an earlier position, or none to ask each time.
    void SetBranchPolicy(std::optional<TBranchChoice> choice) { FBranchPolicy = choice; }
    std::optional<TBranchChoice> BranchPolicy() const { return FBranchPolicy; }

    // --- what the view shows ---
    const TccPosition& Position() const { return FPosition; }
    // The game with its variations, comments and NAGs; the history is the line through the
    // current node, which stands at the history's current entry.
    const TMoveTree& Tree() const { return FTree; }
    const TMoveNode* CurrentNode() const { return FNode; }
    TThinkState ThinkState() const { return FThinkState; }
    int EngineSide() const { return FEngineSide; }
    int IgnoreTimes() const { return FIgnoreTimes; }
    int SelectedSquare() const { return FSelectedSq; }
    int MoverSide() const { return FMoverSide; }
    bool Ponder() const { return FPonder; }
    bool OwnBook() const { return FOwnBook; }
    bool Demo() const { return FDemo; }
    bool AiRedDown() const { return FAiRedDown; }
    bool AiBlackDown() const { return FAiBlackDown; }
    bool AnalyzeDown() const { return FAnalyzeDown; }
    const TGameClocks& Clocks() const { return FClocks; }
    const TPvLines& PvLines() const { return FPvLines; }
    // Panel 1 of the status bar: the engine's summary, the game's result, or the engine's state.
    const QString& StatusText() const { return FShownStatus; }
    TEngineState EngineState() const { return FEngineState; }
    // How the game ended, or not over (Ongoing) while it goes on.
    const TGameVerdict& GameEnd() const { return FGameEnd; }
    TGameCommands Commands() const;
    bool ClockRunning() const { return FTimer.isActive(); }
    bool OutTimerRunning() const { return FOutTimer.isActive(); }
    int OutTimerRemaining() const { return FOutTimer.remainingTime(); }

    // --- user input and engine output ---
    // A square of the board clicked; with offerToBook a legal move goes to the book instead.
    void ccBoardSelectSquare(int square, bool offerToBook = false);
    // A move the user chose in the book panel, played for the side to move (stopping a search)
    // unless a demonstration runs, or a board link is active and the engine is not to move.
    void PlayChosenBookMove(int move);
    // One chunk of engine lines, as the engine driver hands them over.
    void MyEngineOutput(const QStringList& lines);

    // --- commands ---
    // The three mode buttons of one group: pressing one releases the others.
    void actAiRedExecute();
    void actAiBlackExecute();
    void actAnalyzeModeExecute();
    void actAiStopExecute();   // move now
    void actRollbackExecute(); // take back one move of each side
    void actFileNewExecute();
    // A new game from a position; false when the FEN cannot be read or holds no playable
    // position (nothing changes then).
    bool NewGameFromFen(const QString& fen, bool keepEngine);
    // A new game that is a whole game read elsewhere (a record opened or pasted, the auto-saved
    // game at start-up), shown at its current entry.
    void LoadGame(const TccPosition& game, bool keepEngine = false);
    // The same with the game's tree, whose main line is the game's history.
    void LoadGame(const TccPosition& game, TMoveTree tree, bool keepEngine = false);
    // A whole game taken over from the board link, shown at its current entry. engineSide is
    // the play mode (-1 none, 0 Red, 1 Black, 2 analysis) with its button down; without
    // newGame the engine is not told of a new game, without resetClock the clocks run on.
    void TakeOverGame(const TccPosition& game, int engineSide, bool newGame, bool resetClock);
    // The opponent's move seen by the board link, played as a user move would be; false, with
    // nothing played, when it is not legal here.
    bool PlayOpponentMove(int from, int to);
    // The board link stopped: no play mode, no search, no move marked, the clock stopped.
    void LinkEnded();
    // The board link's state or mode changed: the commands that depend on it follow.
    void LinkChanged();
    // Empties panel 1 of the status bar.
    void ClearStatusText() { SetStatusText(QString()); }
    // Shows entry `index` of the history without changing the game; false when navigation is
    // off or the index is outside the history or already current. Against the engine, the next
    // entry after a take-back replays the user's move and the engine's reply.
    bool GoToPly(int index);
    // Shows a node of the tree, anywhere in it: the history becomes the line through it. False
    // as for GoToPly, or when the node is not in the game's tree.
    bool GoToNode(const TMoveNode* node);
    // Into the first variation of the next move; out of the variation the current move is in,
    // to the move it branches off from. False when there is none or navigation is off.
    bool EnterVariation();
    bool LeaveVariation();
    // The line of the current move becomes the main line.
    bool PromoteVariation();
    // Removes the innermost variation holding the current move; the move it branched off from
    // becomes current.
    bool DeleteVariation();
    // The current move's comment (before the first move at the start); UTF-8.
    void SetComment(const std::string& comment);
    // The current move's move NAG (1 "!" to 6 "?!"), replacing the one it had; 0 removes it.
    // Other NAGs (about the position) stay.
    bool SetMoveNag(int nag);
    // Takes the tree of an analysis of this game: the same moves with comments, NAGs and
    // variations added. The move shown stays; false and no change when the tree's main line is
    // not the game's.
    bool TakeAnnotatedTree(TMoveTree tree);
    // Changes the game's header fields (the moves stay) and has the record rewritten.
    void EditGameInfo(const std::function<void(TccPosition&)>& edit);
    // How many best lines the engine reports in analysis (1 to 5); the caller asks for more
    // than one only of an engine that offers "MultiPV". A running analysis starts again.
    void SetAnalysisLines(int lines);
    int AnalysisLines() const { return FAnalysisLines; }
    void SetPonder(bool on);
    void SetOwnBook(bool on);
    // Starting or stopping a demonstration, once the user has confirmed it.
    void SetDemo(bool on);
    // The level was changed in its dialog (the data module's record already holds the new one).
    void LevelChanged(const TEngineLevel& previous);
    // Remaining times set by the user; a negative value keeps that side's time.
    void AdjustLeftTime(qint32 red, qint32 black);
    void SetClipboardHasText(bool hasText);
    // Moves of each side without a capture after which the game is drawn; 0 turns it off.
    void SetMoveLimit(int moves);
    int MoveLimit() const { return FRules.MoveLimit(); }
    // Under a game time control, a side whose time runs out loses (with the switch on).
    void SetLoseOnTime(bool on) { FLoseOnTime = on; }
    bool LoseOnTime() const { return FLoseOnTime; }
    // Thresholds by which an engine game (a demonstration) ends early on the engines' scores.
    void SetAdjudication(const TAdjudication& rules) { FAdjudicator.SetRules(rules); }
    const TAdjudication& Adjudication() const { return FAdjudicator.Rules(); }
    // The user resigns: the side the engine does not play, or the side to move when the engine
    // plays neither. False, with nothing changed, when the game is over or not at its end.
    bool Resign();
    // The user offers or accepts a draw. Against the engine it is agreed when the engine offered
    // one with its last move, or when the engine's latest score for its side is no better than
    // the adjudication's draw score; else the engine declines (the status bar says so). False,
    // with nothing changed, when the game is over, not at its end, or the offer is declined.
    bool AgreeDraw();
    // The engine's move came with a draw offer ("bestmove ... draw").
    void EngineOffersDraw();
    // The engine process ended or could not be started: the game stays as it is, and the user
    // plays both sides until an engine answers.
    void EngineLost();
    // A fresh engine process is starting: as EngineLost, and the ponder option is parked for it.
    void EngineStarting();
    // The engine answered its handshake: the commands that need it are enabled.
    void EngineReady();

    // The tick and forced-move timers' handlers (called by the timers; public for tests).
    void TimerTimer();
    void OutTimerTimer();
    // The window closes: neither timer may fire into a window going down.
    void StopTimers();

Q_SIGNALS:
    // The board to show: pieces, the move to mark (0 for none) and the side to move.
    void BoardChanged(int moveFrom, int moveTo);
    // The square selected by the user, or 0.
    void SelectionChanged(int square);
    void StatusTextChanged(const QString& text);
    void CommandsChanged();
    void ClocksChanged();
    // The thinking grid: emptied, or a new line on top (with the think state it came in).
    void ThinkingCleared();
    void PvLineAdded(const TPvLine& line, const QString& fen, TThinkState state);
    // The game ended (GameEnd() says how); loser is the side that lost, -1 for a draw.
    void GameEnded(int loser);
    // A move was played: 0 plain, 1 capture, 2 check.
    void MoveSound(int kind);
    // A record for the protocol log and the debug window ("[DEBUG]..." lines).
    void DebugRecord(const QString& text);
    // An error to show the user in a message box.
    void ErrorRaised(const QString& message);
    // The engine answered its handshake, went or is starting anew.
    void EngineStateChanged(TEngineState state);
    // Another node of the tree became current.
    void CurrentNodeChanged();

private:
    void NextTurn(bool noClock);
    // Ends the game at the end of its history: no search, no clock, the result in the status
    // bar, the header and the record.
    void EndGame(const TGameVerdict& verdict);
    // A declared end (time, resignation, agreement) at the current entry of the game.
    bool DeclareEnd(const TGameVerdict& verdict);
    // The side to move has used up its time under a game time control, with the switch on.
    bool TimeRanOut(int side) const;
    // Stops the clock after charging the time since its last tick to the side to move.
    void PauseClock();
    // A game is being played against the clock: an engine plays a side, a demonstration, or a
    // linked game; browsing a record alone is none.
    bool ClockWanted() const;
    void EngineMoves();
    void UserMoves();
    // whenBranching: what a move other than the recorded next ones does (engine and link moves
    // add a variation, so that nothing recorded is lost).
    void PlayGameMove(int from, int to, TBranchChoice whenBranching = TBranchChoice::Variation);
    // What a user's move from the current node does when it branches off, asked when needed;
    // none when the user cancelled it or the game moved on while the question was open.
    std::optional<TBranchChoice> ChooseBranch(int move);
    // Records the move played on FPosition in the tree and tells the record.
    void RecordInTree(int move, TBranchChoice whenBranching);
    void SetCurrentNode(TMoveNode* node);
    // Shows the node: the history becomes the line through it, the turn begins there.
    void MoveToNode(TMoveNode* node, bool abandonSearch);
    void TreeEdited();
    // Adds the reason of the game's end to the comment of the move that ended it, once.
    void AddClosingComment(const std::string& text);
    void PlayBookMove(int move, bool chosenByUser = false);
    void TakeBestMove(const QString& line);
    void SetPlayMode();
    void AbandonSearch();
    // A search runs or waits in the driver to go out.
    bool SearchAsked() const;
    void ParkPonderOption();
    void SetThinkState(TThinkState state);
    // Every search but analysis asks for one line.
    void StartSearch(const QString& position, const QString& go, int lines = 1);
    void StartAnalysis();
    void ClearThinking();
    void SetStatusText(const QString& text);
    void ShowStatus();
    void DropEngine(TEngineState state);
    void StopClock();
    void UpdateCommands();
    void ShowBoard(int moveFrom, int moveTo);
    // The board at the current entry, its move marked.
    void ShowCurrentEntry();
    // replacesGame: another game takes the place of the current one (the record keeps it).
    // The tree is built from the history unless one is given.
    void StartGame(const std::function<void()>& setPosition, bool keepEngine, int engineSide = -1,
                   bool resetClock = true, bool replacesGame = true, TMoveTree* tree = nullptr);
    // The game ended at its last entry: its result goes into the header and the record.
    void SetResult(const std::string& result);
    void ClearSelection();
    std::optional<TPonderMove> PonderMove() const;
    bool RedToMoveInSearch(const std::optional<TPonderMove>& ponder) const;
    // Runs an operation that may raise an engine error; the error goes to the view.
    void Guarded(const std::function<void()>& operation);

    TProtocolDriver& FEngine;
    TEngineLevel& FLevel;
    const ITickSource& FTicks;
    IGameBook FNoBook;
    IGameRecord FNoRecord;
    IGameLink FNoLink;
    IGameAsk FNoAsk;
    IGameAsk* FAsk = &FNoAsk;
    std::optional<TBranchChoice> FBranchPolicy;
    IGameBook* FBook = &FNoBook;
    IGameRecord* FRecord = &FNoRecord;
    IGameLink* FLink = &FNoLink;

    TccPosition FPosition;
    TMoveTree FTree;
    TMoveNode* FNode = FTree.Root();
    TPvLines FPvLines{FPosition};
    TGameClocks FClocks;
    QTimer FTimer;
    QTimer FOutTimer;

    int FEngineSide = -1;
    TThinkState FThinkState = TThinkState::Idle;
    int FIgnoreTimes = 0;
    int FSelectedSq = 0;
    TPonderMove FPonderMove;
    int FMoverSide = 0;
    bool FPonder = false;
    bool FOwnBook = false;
    bool FDemo = false;
    bool FAiRedDown = false;
    bool FAiBlackDown = false;
    bool FAnalyzeDown = false;
    bool FAiStopOn = false;
    bool FClipboardHasText = false;
    QString FStatusText;
    bool FStatusShowsBookMove = false; // FStatusText names the book move just played
    int FDrawOfferPly = -1; // the ply after which the engine offered a draw, standing until a move
    QString FShownStatus;
    // Taken as ready until the owner says otherwise, so that a driver handed over ready works.
    TEngineState FEngineState = TEngineState::Ready;
    TGameCommands FLastCommands;
    bool FGameOver = false; // the game ended at the end of its history
    TRulesJudge FRules;
    TGameVerdict FGameEnd;
    // An end the rules do not see on the board (time, resignation, agreement), with the length
    // of the history it was declared at; a later move or a new game drops it.
    TGameVerdict FDeclaredEnd;
    int FDeclaredAt = -1;
    bool FLoseOnTime = true;
    TAdjudicator FAdjudicator;
    QString FSearchScore; // the score of the search's latest line, from Red's side
    int FTurnSerial = 0;  // a posted book move is played only in the turn that chose it
    int FAnalysisLines = 1;
    int FEngineLines = 1; // the "MultiPV" the engine has, 1 until we set another
};
