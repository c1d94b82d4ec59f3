#include "position/notation.h"
#include "position/tcc_position.h"

#include <cstdlib>

using namespace tcc;

namespace {

std::string_view Numeral(int side, int n) {
    return side == kRed ? kRedNumerals[n - 1] : kBlackNumerals[n - 1];
}

std::string_view PieceName(int side, Kind kind) {
    return side == kRed ? kRedPieceNames[int(kind)] : kBlackPieceNames[int(kind)];
}

// The first two characters for a pawn: tandem pawns on a file are told apart by position
// words, or by ordinals across files when another file also holds two or more.
std::string PawnPrefix(const TPieces& pieces, int piece, int side) {
    const int sq = pieces[piece];
    const int sf = FileOf(sq), sr = RankOf(sq);
    int count[16] = {};
    int ahead = 0, behind = 0, left = 0, right = 0; // A, B, L and R
    const int first = FirstSlot(side, Kind::Pawn);
    for (int slot = first; slot < first + 5; ++slot) {
        const int other = pieces[slot];
        if (other == 0)
            continue;
        const int f = FileOf(other);
        ++count[f];
        if (slot == piece)
            continue;
        if (f == sf) {
            ahead += RankOf(other) < sr;
            behind += RankOf(other) > sr;
        } else if (count[f] >= 2) {
            (f < sf ? left : right) = count[f];
        }
    }
    const std::string name(PieceName(side, Kind::Pawn));
    const int n = count[sf];
    // Red's front is the smaller rank and its right the larger file; Black's the opposite.
    const int front = side == kRed ? ahead : behind;
    const int ordinal = front + (side == kRed ? right : left);
    if (n == 1)
        return name + std::string(Numeral(side, SideFileNumber(side, sf)));
    if (n <= 3 && left + right == 0) {
        if (n == 2)
            return std::string(kPositionWords[front == 0 ? 0 : 2]) + name;
        return std::string(kPositionWords[front]) + name;
    }
    return std::string(kRedNumerals[n <= 3 ? ordinal : front]) + name;
}

} // namespace

std::string TccPosition::GetChineseMoveText(TSquares& squares, TPieces& pieces, int move,
                                            bool apply) {
    const int src = MoveSrc(move), dst = MoveDst(move);
    const int piece = squares[src & 0xFF];
    if (!IsSlot(piece) || !OnBoard(src) || !OnBoard(dst)) {
        m_ChineseBuffer.clear();
        return {};
    }
    const int side = SideOfSlot(piece);
    const Kind kind = KindOfSlot(piece);
    const int sf = FileOf(src), sr = RankOf(src), df = FileOf(dst), dr = RankOf(dst);
    const int direction = sr == dr ? 2 : ((side == kRed) == (dst < src) ? 0 : 1);

    std::string text;
    switch (kind) {
    case Kind::Knight:
    case Kind::Rook:
    case Kind::Cannon: {
        const int partner = pieces[PartnerOfSlot(piece)];
        if (partner != 0 && FileOf(partner) == sf) {
            const bool partnerBehind = RankOf(partner) > sr;
            text = kPositionWords[partnerBehind == (side == kRed) ? 0 : 2];
            text += PieceName(side, kind);
            break;
        }
        [[fallthrough]];
    }
    case Kind::King:
    case Kind::Advisor:
    case Kind::Bishop:
        text = PieceName(side, kind);
        text += Numeral(side, SideFileNumber(side, sf));
        break;
    case Kind::Pawn:
        text = PawnPrefix(pieces, piece, side);
        break;
    case Kind::None:
        break;
    }
    text += kDirectionWords[direction];
    const bool diagonal = kind == Kind::Advisor || kind == Kind::Bishop || kind == Kind::Knight;
    if (diagonal || direction == 2)
        text += Numeral(side, SideFileNumber(side, df));
    else
        text += Numeral(side, std::abs(dr - sr));

    if (apply) {
        const int captured = squares[dst];
        if (captured != 0)
            pieces[captured] = 0;
        squares[src] = 0;
        squares[dst] = uint8_t(piece);
        pieces[piece] = uint8_t(dst);
    }
    m_ChineseBuffer = text;
    return text;
}

std::string TccPosition::GetChineseMoveText(int move) {
    // Without `apply` the board is only read: no copy of it is needed.
    return GetChineseMoveText(m_Squares, m_Pieces, move, false);
}
