#include "position/notation.h"
#include "position/tcc_position.h"

#include <algorithm>
#include <cassert>

using namespace tcc;

namespace {

// Room for the moves of most games at once.
constexpr size_t kFirstHistoryRoom = 128;

} // namespace

void TccPosition::RestoreCurrent() {
    assert(m_CurIndex >= 0 && m_CurIndex < int(m_MoveList.size()));
    const THistoryMove& entry = m_MoveList[size_t(m_CurIndex)];
    m_Pieces = entry.Pieces;
    m_Squares = entry.Squares;
    m_Side = entry.Side;
    RebuildBits();
}

// Names the legal move, makes it and keeps in the entry what the history needs of it; the side
// to move is left for the caller to switch.
void TccPosition::PlayIntoEntry(int move, THistoryMove& entry) {
    entry.SrcSq = MoveSrc(move);
    entry.DstSq = MoveDst(move);
    entry.ChineseText = GetChineseMoveText(move);
    entry.CoordText = MoveToCoord(move);
    entry.Captured = unsigned(MakeMove(move));
    entry.Squares = m_Squares;
    entry.Pieces = m_Pieces;
    entry.Side = 1 - m_Side;
}

bool TccPosition::RecordMove(int move) {
    if (!IsLegalMove(MoveSrc(move), MoveDst(move)))
        return false;
    THistoryMove entry;
    PlayIntoEntry(move, entry);
    // Playing inside the history branches the game off: the later moves are dropped.
    m_MoveList.resize(size_t(m_CurIndex) + 1);
    // Entries are large: growing from one by doubling copies a read game's history several times.
    if (m_MoveList.size() == m_MoveList.capacity())
        m_MoveList.reserve(std::max<size_t>(kFirstHistoryRoom, 2 * m_MoveList.size()));
    m_MoveList.push_back(std::move(entry));
    ++m_CurIndex;
    m_Side = 1 - m_Side;
    return true;
}

bool TccPosition::GoTo(int index) {
    if (index < 0 || index > LastIndex())
        return false;
    m_CurIndex = index;
    RestoreCurrent();
    return true;
}

bool TccPosition::TakeBack() {
    if (m_CurIndex < 2)
        return false;
    m_CurIndex -= 2;
    m_MoveList.resize(size_t(m_CurIndex) + 1);
    RestoreCurrent();
    return true;
}

int TccPosition::ReadChineseEntry(const THistoryMove& entry) {
    return LetterCodeToMove(ChineseToLetterCode(entry.ChineseText));
}

int TccPosition::ReadMxqEntry(const THistoryMove& entry) {
    return GridToMove(entry.CoordText);
}

int TccPosition::ReplayChineseMoves() {
    return ReplayFrom(&TccPosition::ReadChineseEntry);
}

int TccPosition::ReplayMxqMoves() {
    return ReplayFrom(&TccPosition::ReadMxqEntry);
}

// Replays from the start; a move that cannot be read or is not legal ends the game there, since
// nothing after it can be placed on a board.
int TccPosition::ReplayFrom(int (TccPosition::*readMove)(const THistoryMove&)) {
    m_CurIndex = 0;
    RestoreCurrent();
    for (size_t i = 1; i < m_MoveList.size(); ++i) {
        const int move = (this->*readMove)(m_MoveList[i]);
        if (move == 0 || !IsLegalMove(MoveSrc(move), MoveDst(move))) {
            m_MoveList.resize(i);
            break;
        }
        PlayIntoEntry(move, m_MoveList[i]);
        m_Side = 1 - m_Side;
        m_CurIndex = int(i);
    }
    return LastIndex();
}
