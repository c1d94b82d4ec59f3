#pragma once

#include "position/tcc_position.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>

// The position editor's logic: an arrangement of the 32 pieces (each slot on the board or in the
// box, never both) and the side to move, edited by clicks and buttons. The dialog draws it.
class TPositionEditor {
    Q_DECLARE_TR_FUNCTIONS(TPositionEditor)

public:
    static constexpr const char* kClearFen = "3k5/9/9/9/9/9/9/9/9/4K4 w - - 0 1";

    // Starts from the FEN given at opening (the main window's current position).
    explicit TPositionEditor(std::string givenFen);

    const TccPosition& Position() const { return FPosition; }
    int MoveFrom() const { return FMoveFrom; }
    int SelectChessId() const { return FSelectChessId; }
    int Side() const { return FPosition.m_Side; }

    void LoadPosition(const std::string& fen);
    // Left and right presses on a board square (16 x 16 numbering).
    void BoardSelectSquare(int square);
    void BoardUnSelectSquare(int square);
    // Left press on the box slot of a piece 16..47.
    void BoxSelectSquare(int piece);

    // The buttons.
    void StartPosition();
    void CurrentPosition();
    void ClearPosition();
    void SetPlayer(int side);
    void ExchangeSide();

    // Board and side letter of the arrangement.
    std::string Fen() const { return FPosition.GetFen(); }
    // Why the arrangement cannot be played, or nothing when it can: each side needs its king
    // inside its own palace, and the side not to move must not be in check.
    std::optional<QString> Refusal() const;

private:
    void ClearMarks();

    TccPosition FPosition;
    std::string FGivenFen;
    int FMoveFrom = 0;
    int FSelectChessId = 0;
};
