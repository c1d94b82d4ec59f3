#include "records/position_editor.h"

#include "position/board.h"

#include <cctype>

using namespace tcc;

TPositionEditor::TPositionEditor(std::string givenFen) : FGivenFen(std::move(givenFen)) {
    LoadPosition(FGivenFen);
}

void TPositionEditor::LoadPosition(const std::string& fen) {
    FPosition.SetFen(fen);
    ClearMarks();
}

void TPositionEditor::ClearMarks() {
    FMoveFrom = 0;
    FSelectChessId = 0;
}

void TPositionEditor::BoardSelectSquare(int square) {
    if (!OnBoard(square))
        return;
    if (const int piece = FPosition.m_Squares[square]; piece != 0) {
        FMoveFrom = FMoveFrom == square ? 0 : square;
        return;
    }
    if (FSelectChessId != 0) {
        FPosition.m_Squares[square] = uint8_t(FSelectChessId);
        FPosition.m_Pieces[FSelectChessId] = uint8_t(square);
        FSelectChessId = 0;
    } else if (FMoveFrom != 0) {
        const int piece = FPosition.m_Squares[FMoveFrom];
        FPosition.m_Squares[FMoveFrom] = 0;
        FPosition.m_Squares[square] = uint8_t(piece);
        FPosition.m_Pieces[piece] = uint8_t(square);
        FMoveFrom = square;
    }
}

void TPositionEditor::BoardUnSelectSquare(int square) {
    if (!OnBoard(square))
        return;
    if (const int piece = FPosition.m_Squares[square]; piece != 0) {
        FPosition.m_Squares[square] = 0;
        FPosition.m_Pieces[piece] = 0;
        FMoveFrom = 0;
    }
}

void TPositionEditor::BoxSelectSquare(int piece) {
    if (!IsSlot(piece) || FPosition.m_Pieces[piece] != 0)
        return;
    FMoveFrom = 0;
    FSelectChessId = FSelectChessId == piece ? 0 : piece;
}

void TPositionEditor::StartPosition() {
    LoadPosition(std::string(TccPosition::kStartFen));
}

void TPositionEditor::CurrentPosition() {
    LoadPosition(FGivenFen);
}

void TPositionEditor::ClearPosition() {
    LoadPosition(kClearFen);
}

void TPositionEditor::SetPlayer(int side) {
    FPosition.m_Side = side == kBlack ? kBlack : kRed;
}

void TPositionEditor::ExchangeSide() {
    std::string fen = Fen();
    const size_t blank = fen.find(' ');
    for (size_t i = 0; i < blank; ++i) {
        const unsigned char c = static_cast<unsigned char>(fen[i]);
        fen[i] = char(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    }
    fen.resize(blank + 1);
    fen += Side() == kRed ? 'b' : 'w';
    LoadPosition(fen);
}

std::optional<QString> TPositionEditor::Refusal() const {
    for (int side : {kRed, kBlack}) {
        const int king = FPosition.m_Pieces[SideTag(side)];
        if (king == 0 || !InPalace(king) || InRedHalf(king) != (side == kRed))
            return side == kRed ? tr("红方的帅必须在自己的九宫之内。")
                                : tr("黑方的将必须在自己的九宫之内。");
    }
    // A position read back from its FEN has the occupancy words that the check test needs.
    TccPosition probe;
    probe.SetFen(Fen());
    if (!probe.HasPlayablePlacement())
        return tr("有棋子摆在它不能到达的位置上 (士、象、兵的位置不合规则)。");
    if (probe.IsChecked(1 - probe.m_Side))
        return tr("不走棋的一方正被将军, 这个局面不能出现。");
    return std::nullopt;
}
