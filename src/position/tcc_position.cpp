#include "position/tcc_position.h"

#include "position/notation.h"

#include <cassert>

using namespace tcc;

namespace {

// Kind of a FEN letter, case-insensitive; anything unknown is a pawn.
Kind KindOfFenLetter(char c) {
    switch (c | 0x20) {
    case 'a':
    case 'g':
        return Kind::Advisor;
    case 'b':
    case 'e':
        return Kind::Bishop;
    case 'c':
        return Kind::Cannon;
    case 'h':
    case 'n':
        return Kind::Knight;
    case 'k':
        return Kind::King;
    case 'r':
        return Kind::Rook;
    default:
        return Kind::Pawn;
    }
}

// Board rows of a FEN from a board array, then the side letter.
std::string BoardToFen(const TSquares& squares, int side) {
    std::string fen;
    for (int rank = kRankTop; rank <= kRankBottom; ++rank) {
        int run = 0;
        for (int file = kFileLeft; file <= kFileRight; ++file) {
            const int slot = squares[MakeSquare(rank, file)];
            if (slot == 0) {
                ++run;
                continue;
            }
            if (run > 0)
                fen += char('0' + run);
            run = 0;
            fen += kTypeLetters[TypeOfSlot(slot)];
        }
        if (run > 0)
            fen += char('0' + run);
        fen += rank == kRankBottom ? ' ' : '/';
    }
    fen += side == kBlack ? 'b' : 'w';
    return fen;
}

} // namespace

// Every game starts as a copy of one start position, set up once: readers make several games
// for each record they read.
TccPosition::TccPosition() : TccPosition(StartPosition()) {}

TccPosition::TccPosition(TStartTag) : m_Tables(&TMoveTables::Get()) {
    SetFen(kStartFen);
    ClearGameInfo();
}

const TccPosition& TccPosition::StartPosition() {
    static const TccPosition start{TStartTag{}};
    return start;
}

void TccPosition::ClearGameInfo() {
    for (std::string* field :
         {&m_Event, &m_Site, &m_Date, &m_Round, &m_Red, &m_RedTeam, &m_Black, &m_BlackTeam})
        field->clear();
    m_Result = "*";
}

bool TccPosition::SetFen(std::string_view fen) {
    // Read into scratch arrays so that a rejected text leaves the game as it was.
    TSquares squares{};
    TPieces pieces{};
    int next[2][7];
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 7; ++kind)
            next[side][kind] = FirstSlot(side, Kind(kind));

    size_t i = 0;
    int rank = kRankTop, file = kFileLeft;
    bool boardEnded = false;
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            file = kFileLeft;
            if (++rank == kRankBottom + 1) {
                boardEnded = true;
                ++i;
                break;
            }
        } else if (c >= '1' && c <= '9') {
            file = std::min(file + (c - '0'), kFileRight + 1);
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            const int side = (c >= 'a') ? kBlack : kRed;
            const Kind kind = KindOfFenLetter(c);
            if (file <= kFileRight) {
                int& slot = next[side][int(kind)];
                if (slot >= FirstSlot(side, kind) + SlotCount(kind))
                    return false;
                const int sq = MakeSquare(rank, file);
                pieces[slot] = uint8_t(sq);
                squares[sq] = uint8_t(slot);
                ++slot;
            }
            ++file;
        }
    }
    if (!boardEnded) {
        if (i >= fen.size())
            return false;
        ++i; // the blank
    }
    const int side = (i < fen.size() && fen[i] == 'b') ? kBlack : kRed;

    m_StartFen = std::string(fen);
    m_Squares = squares;
    m_Pieces = pieces;
    m_Side = m_StartSide = side;
    RebuildBits();

    THistoryMove start;
    start.ChineseText = std::string(kStartText);
    start.Squares = m_Squares;
    start.Pieces = m_Pieces;
    start.Side = m_Side;
    m_MoveList.assign(1, start);
    m_CurIndex = 0;
    return true;
}

std::string TccPosition::GetFen() const {
    return BoardToFen(m_Squares, m_Side);
}

std::string TccPosition::GetFenAt(int index) const {
    assert(index >= 0 && index < int(m_MoveList.size()));
    return BoardToFen(m_MoveList[index].Squares, m_MoveList[index].Side);
}

std::string TccPosition::GetEngineFen() const {
    // The engine gets the position of the last capture and the quiet moves since.
    int index = m_CurIndex;
    std::string moves;
    while (index >= 1 && m_MoveList[index].Captured == 0) {
        moves = " " + m_MoveList[index].CoordText + moves;
        --index;
    }
    const THistoryMove& base = m_MoveList[index];
    std::string text = "fen " + BoardToFen(base.Squares, base.Side);
    text += " - - 0 " + std::to_string(index / 2 + 1);
    if (!moves.empty())
        text += " moves" + moves;
    return text;
}

std::string TccPosition::GetEngineFenAfter(int src, int dst) {
    const int move = MoveCode(src, dst);
    THistoryMove trial;
    trial.SrcSq = src;
    trial.DstSq = dst;
    trial.CoordText = MoveToCoord(move);
    trial.Captured = unsigned(MakeMove(move));
    trial.Squares = m_Squares;
    trial.Pieces = m_Pieces;
    trial.Side = 1 - m_Side;

    const std::vector<THistoryMove>::difference_type at = m_CurIndex + 1;
    m_MoveList.insert(m_MoveList.begin() + at, trial);
    ++m_CurIndex;
    std::string text = GetEngineFen();
    --m_CurIndex;
    m_MoveList.erase(m_MoveList.begin() + at);
    UnmakeMove(move, int(trial.Captured));
    return text;
}

bool TccPosition::IsValidFen(std::string& text) {
    if (text.size() <= 20)
        return false;
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank + 1 >= text.size())
        return false;
    const char side = text[blank + 1];
    if (side != 'w' && side != 'b' && side != 'r')
        return false;
    text.resize(blank + 2);
    int slashes = 0;
    for (size_t i = 0; i < blank; ++i) {
        const char c = text[i];
        if (c == '/') {
            ++slashes;
            continue;
        }
        const bool digit = c >= '1' && c <= '9';
        const bool letter =
            c != 0 && std::string_view("ABCEGHKNPRabceghknpr").find(c) != std::string_view::npos;
        if (!digit && !letter)
            return false;
    }
    return slashes == 9;
}

void TccPosition::RebuildBits() {
    std::fill(std::begin(m_BitRanks), std::end(m_BitRanks), 0);
    std::fill(std::begin(m_BitFiles), std::end(m_BitFiles), 0);
    for (int slot = 16; slot < 48; ++slot) {
        const int sq = m_Pieces[slot];
        if (sq == 0)
            continue;
        m_BitRanks[RankOf(sq)] |= uint16_t(1 << (FileOf(sq) - kFileLeft));
        m_BitFiles[FileOf(sq)] |= uint16_t(1 << (RankOf(sq) - kRankTop));
    }
}

int TccPosition::MakeMove(int move) {
    const int src = MoveSrc(move), dst = MoveDst(move);
    assert(src < 0xff && src >= 0 && dst < 0xff && dst >= 0);
    const int piece = m_Squares[src], captured = m_Squares[dst];
    assert(piece != 0);
    m_BitFiles[FileOf(src)] ^= uint16_t(1 << (RankOf(src) - kRankTop));
    m_BitRanks[RankOf(src)] ^= uint16_t(1 << (FileOf(src) - kFileLeft));
    if (captured == 0) {
        m_BitFiles[FileOf(dst)] ^= uint16_t(1 << (RankOf(dst) - kRankTop));
        m_BitRanks[RankOf(dst)] ^= uint16_t(1 << (FileOf(dst) - kFileLeft));
    }
    assert(m_BitRanks[RankOf(src)] < 512 && m_BitFiles[FileOf(src) & 0x0f] < 1024);
    m_Squares[src] = 0;
    m_Squares[dst] = uint8_t(piece);
    m_Pieces[piece] = uint8_t(dst);
    if (captured != 0)
        m_Pieces[captured] = 0;
    return captured;
}

void TccPosition::UnmakeMove(int move, int captured) {
    const int src = MoveSrc(move), dst = MoveDst(move);
    const int piece = m_Squares[dst];
    m_BitFiles[FileOf(src)] ^= uint16_t(1 << (RankOf(src) - kRankTop));
    m_BitRanks[RankOf(src)] ^= uint16_t(1 << (FileOf(src) - kFileLeft));
    if (captured == 0) {
        m_BitFiles[FileOf(dst)] ^= uint16_t(1 << (RankOf(dst) - kRankTop));
        m_BitRanks[RankOf(dst)] ^= uint16_t(1 << (FileOf(dst) - kFileLeft));
    }
    m_Squares[src] = uint8_t(piece);
    m_Pieces[piece] = uint8_t(src);
    m_Squares[dst] = uint8_t(captured);
    if (captured != 0)
        m_Pieces[captured] = uint8_t(dst);
}
