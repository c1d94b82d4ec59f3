#pragma once

#include "position/board.h"
#include "position/move_tables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of a game's history: the move that led here and the position after it.
struct THistoryMove {
    int SrcSq = 0; // 0 in entry 0
    int DstSq = 0;
    unsigned int Captured = 0; // slot of the piece taken, 0 if none
    tcc::TSquares Squares{};
    std::string CoordText = "0000";
    std::string ChineseText; // UTF-8, four characters
    tcc::TPieces Pieces{};
    int Side = tcc::kRed; // side to move after the move
};

// Room for every legal move of any position: at most 119 (rooks and cannons 17 each, knights 8,
// pawns 3, king, advisors and bishops 4).
struct TLegalMoves {
    int Moves[128];
    int Count = 0;
};

// A xiangqi game: the current position, the start position, the history and header fields.
// Plain C++ without Qt; texts are UTF-8. Rules, notation and history live in their own files.
class TccPosition {
public:
    TccPosition();

    static constexpr std::string_view kStartFen =
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    static constexpr std::string_view kStartText = "开始局面";

    // --- board and FEN ---
    // Sets up the position and resets the history. False, with the game left as it was, when
    // the board part has no blank after it or holds more pieces of a type than it has slots.
    bool SetFen(std::string_view fen);
    std::string GetFen() const;
    std::string GetFenAt(int index) const;
    // The engine's position text: the last capture's position plus the moves since.
    std::string GetEngineFen() const;
    // The engine's position text after a trial move from the current position.
    std::string GetEngineFenAfter(int src, int dst);
    // The syntactic check for pasted text; shortens `text` to end at the side letter.
    static bool IsValidFen(std::string& text);
    // Both kings are there and every piece stands where its kind can stand in a game; rules
    // and notation agree with each other only on such positions.
    bool HasPlayablePlacement() const;
    // The check for a position from outside the program (pasted, read from a record, edited):
    // the syntactic check (shortening `text` like it), a playable placement, and the side not
    // to move not in check (facing kings included).
    static bool IsPlayableFen(std::string& text);
    void ClearGameInfo();

    // --- rules ---
    // Moves the piece; returns the captured slot (0 if none). The side to move is unchanged.
    int MakeMove(int move);
    void UnmakeMove(int move, int captured);
    bool IsChecked(int side) const;
    // Is moving src to dst legal for m_Side; both must be board squares.
    bool IsLegalMove(int src, int dst);
    // The same rules except the one about the own king left in check.
    bool IsPseudoLegalMove(int src, int dst) const;
    // True when m_Side has no legal move (mate or stalemate, both lose).
    bool IsMate();
    // All legal moves of m_Side.
    void GenerateLegalMoves(TLegalMoves& out);

    // --- notation ---
    // Chinese text of `move` on the given board and piece list; with `apply` they are updated
    // as if the move were made (occupancy words are not touched).
    std::string GetChineseMoveText(tcc::TSquares& squares, tcc::TPieces& pieces, int move,
                                   bool apply);
    std::string GetChineseMoveText(int move);
    // The move for m_Side named by a four-letter code, or 0. Never reads outside its tables.
    int LetterCodeToMove(std::string_view code);
    // Chinese text (any accepted variant) to a legal move of m_Side, or 0.
    int ChineseTextToMove(std::string_view text);

    // --- history ---
    void RestoreCurrent();
    int LastIndex() const { return int(m_MoveList.size()) - 1; }
    int LastSrcSq() const { return m_MoveList.back().SrcSq; }
    int LastDstSq() const { return m_MoveList.back().DstSq; }
    // Plays a move into the history after m_CurIndex, dropping any later entries, and switches
    // the side; false and no change when the move is not legal.
    bool RecordMove(int move);
    // Moves the current entry; false and no change when index is outside the history.
    bool GoTo(int index);
    // Takes back one move of each side; false when fewer than two moves precede the current.
    bool TakeBack();
    // Complete a history whose entries 1..n carry only their ChineseText (or grid-form
    // CoordText). The history is cut at the first move that cannot be read or is illegal;
    // returns the number of moves kept.
    int ReplayChineseMoves();
    int ReplayMxqMoves();

    // Text of the last Chinese move produced.
    std::string m_ChineseBuffer;
    uint16_t m_BitRanks[16]{};
    uint16_t m_BitFiles[16]{};
    int m_StartSide = tcc::kRed;
    std::string m_StartFen;
    int m_Side = tcc::kRed;
    tcc::TSquares m_Squares{};
    tcc::TPieces m_Pieces{};
    std::vector<THistoryMove> m_MoveList;
    int m_CurIndex = 0;
    std::string m_Event, m_Site, m_Date, m_Round, m_Red, m_RedTeam, m_Black, m_BlackTeam;
    std::string m_Result = "*";

private:
    struct TStartTag {};
    explicit TccPosition(TStartTag);
    static const TccPosition& StartPosition();
    void RebuildBits();
    void PlayIntoEntry(int move, THistoryMove& entry);
    int ReplayFrom(int (TccPosition::*readMove)(const THistoryMove&));
    int ReadChineseEntry(const THistoryMove& entry);
    int ReadMxqEntry(const THistoryMove& entry);
    bool CheckedAfter(int move);
    // With firstOnly the search may stop once a legal move is found.
    void CollectLegalMoves(TLegalMoves& out, bool firstOnly);
    int ResolvePiece(int side, tcc::Kind kind, char second, char dir, int n);

    const tcc::TMoveTables* m_Tables;
};
