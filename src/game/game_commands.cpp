#include "game/game_commands.h"

TGameCommands DeriveCommands(const TGameSituation& s) {
    TGameCommands c;
    c.State = s.State;
    const bool link = s.LinkActive;
    const bool manualLink = link && !s.LinkAutoMode;
    switch (s.State) {
    case TThinkState::Idle:
        c.Board = !(link && s.LinkAutoMode);
        c.AiRed = c.AiBlack = !link;
        c.AnalyzeMode = c.EditPosition = !link || manualLink;
        c.FileOpen = !link;
        c.PastePosition = c.PasteGameList = !link && s.ClipboardHasText;
        break;
    case TThinkState::Thinking:
        c.AiRed = c.AiBlack = !link;
        break;
    case TThinkState::Pondering:
    case TThinkState::Analysing:
        c.Board = s.State == TThinkState::Analysing || !(link && s.LinkAutoMode);
        c.AiRed = c.AiBlack = !link;
        c.AnalyzeMode = !(link && s.LinkAutoMode);
        break;
    case TThinkState::Demonstrating:
        break;
    }
    c.AiStop = s.AiStopOn;
    // Without an engine that answers, nothing may wait for one.
    const bool engine = s.Engine == TEngineState::Ready;
    if (!engine)
        c.AiRed = c.AiBlack = c.AnalyzeMode = c.AiStop = false;
    c.Rollback = s.EngineSide != -1 && s.State != TThinkState::Thinking &&
                 s.State != TThinkState::Analysing && s.State != TThinkState::Demonstrating &&
                 !link && s.CurrentPly > 1;
    // A running demonstration keeps its button so that it can be stopped.
    c.Demo = (engine && s.EngineSide == -1 && !link) || s.Demo;
    c.AiRedDown = s.AiRedDown;
    c.AiBlackDown = s.AiBlackDown;
    c.AnalyzeDown = s.AnalyzeDown;
    c.DemoDown = s.Demo;

    const bool navigation = (s.EngineSide == -1 || s.EngineSide == 2) && s.PlyCount > 0 && !s.Demo;
    const int after = s.PlyCount - s.CurrentPly;
    c.FirstMove = c.PreMove = navigation && s.CurrentPly > 0;
    c.PreFiveMove = navigation && s.CurrentPly >= 5;
    c.NextMove = c.LastMove = navigation && after > 0;
    // Against the engine, moves taken back can be replayed while nothing new was played.
    const bool redo = (s.EngineSide == 0 || s.EngineSide == 1) && after > 0 && !link && !s.Demo &&
                      s.State != TThinkState::Thinking;
    c.NextMove = c.NextMove || redo;
    c.NextFiveMove = navigation && after >= 5;
    c.GotoMove = navigation;
    c.EnterVariation = navigation && s.VariationAhead;
    c.LeaveVariation = navigation && s.InVariation;
    c.GotoMoveCaption = QString::asprintf("%.3d/%.3d", s.CurrentPly, s.PlyCount);
    return c;
}
