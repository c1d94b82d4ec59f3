#include "records/xqf_reader.h"

#include "position/notation.h"
#include "records/pgn_reader.h"
#include "records/record_text.h"
#include "records/xqf_format.h"

#include <array>
#include <vector>

struct TccXqf::TExpect {
    TMoveNode* Parent = nullptr; // nullptr: the line was cut, the records are read and dropped
    int Ply = 0;                 // of the parent
    bool MainLine = true;        // the parent is on the main line
};

namespace {

constexpr std::string_view kSignature = "XQ";

// GB bytes as UTF-8 with line ends as "\n" and no padding of zero bytes at the end.
std::string TextOf(std::string_view gb) {
    while (!gb.empty() && gb.back() == '\0')
        gb.remove_suffix(1);
    const std::string text =
        DecodeAs(QByteArray(gb.data(), qsizetype(gb.size())), TRecordEncoding::Gb18030);
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            lines += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            lines += '\n';
    }
    return lines;
}

std::string FieldOf(std::string_view header, xqf::TField field) {
    const size_t length = std::min<size_t>(uint8_t(header[field.Offset]), field.Size - 1);
    return TextOf(header.substr(field.Offset + 1, length));
}

std::string_view ResultOf(uint8_t code) {
    switch (code) {
    case 1:
        return "1-0";
    case 2:
        return "0-1";
    case 3:
        return "1/2-1/2";
    default:
        return "*";
    }
}

// The board part of a FEN for the decoded squares; empty when two pieces share a square.
std::string BoardFen(const std::array<uint8_t, 32>& squares) {
    std::array<char, 90> board{};
    for (size_t i = 0; i < squares.size(); ++i) {
        if (squares[i] > 89)
            continue;
        if (board[squares[i]] != '\0')
            return {};
        board[squares[i]] = xqf::kPieceLetters[i];
    }
    std::string fen;
    for (int rank = 9; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 9; ++file) {
            const char piece = board[size_t(file * 10 + rank)];
            if (piece == '\0') {
                ++empty;
                continue;
            }
            if (empty > 0)
                fen += char('0' + empty);
            empty = 0;
            fen += piece;
        }
        if (empty > 0)
            fen += char('0' + empty);
        if (rank > 0)
            fen += '/';
    }
    return fen;
}

// Whether the piece on a square byte is Black's; the side to move is told by the first move
// when the header's flag disagrees with it.
int SideOn(const std::array<uint8_t, 32>& squares, int fileRank) {
    for (size_t i = 0; i < squares.size(); ++i)
        if (squares[i] == fileRank)
            return i < 16 ? tcc::kRed : tcc::kBlack;
    return -1;
}

std::string SquareBytesText(int from, int to) {
    return std::to_string(from) + "-" + std::to_string(to);
}

} // namespace

TccXqf::TStatus TccXqf::Read(const QByteArray& bytes) {
    const std::string_view file(bytes.constData(), size_t(bytes.size()));
    if (file.size() < xqf::kHeaderBytes || !file.starts_with(kSignature)) {
        m_Problem = "no XQF header";
        return TStatus::NotXqf;
    }
    const std::string_view header = file.substr(0, xqf::kHeaderBytes);
    const uint8_t version = uint8_t(header[xqf::kVersion]);
    if (version > xqf::kLastKnownVersion) {
        m_Problem = "unknown version " + std::to_string(version);
        return TStatus::NotXqf;
    }
    const xqf::TKeys keys = xqf::KeysOf(header);
    const std::string body = xqf::DecodedBody(file, keys);
    size_t at = 0;
    xqf::TRecord root;
    if (!xqf::ReadRecord(body, at, version, keys, root)) {
        m_Problem = "no move records";
        return TStatus::Damaged;
    }
    xqf::TRecord first;
    size_t peek = at;
    const bool hasFirst = root.HasNext && xqf::ReadRecord(body, peek, version, keys, first);
    if (!SetUpStart(header, keys, hasFirst ? first.From : -1))
        return TStatus::Unplayable;
    ReadFields(header);
    m_Tree.Root()->Comment = TextOf(root.Comment);
    FWalker = m_Game;
    if (root.HasNext && !ReadTree(body, at, version, keys)) {
        m_Problem = "the records end inside a record, or a comment is longer than the file";
        return TStatus::Damaged;
    }
    PlayMainLine();
    return TStatus::Read;
}

bool TccXqf::SetUpStart(std::string_view header, const xqf::TKeys& keys, int firstFrom) {
    const std::array<uint8_t, 32> squares = xqf::PieceSquares(header, keys);
    int side = header[xqf::kWhoPlays] == 1 ? tcc::kBlack : tcc::kRed;
    if (const int mover = SideOn(squares, firstFrom); mover >= 0)
        side = mover;
    std::string fen = BoardFen(squares);
    fen += side == tcc::kBlack ? " b" : " w";
    if (fen.size() < 3 || !TccPosition::IsPlayableFen(fen) || !m_Game.SetFen(fen)) {
        m_Problem = "start position refused: " + fen;
        return false;
    }
    return true;
}

void TccXqf::ReadFields(std::string_view header) {
    m_Title = FieldOf(header, xqf::kTitle);
    m_Game.m_Event = FieldOf(header, xqf::kEvent);
    if (m_Game.m_Event.empty())
        m_Game.m_Event = m_Title;
    m_Game.m_Date = FieldOf(header, xqf::kDate);
    m_Game.m_Site = FieldOf(header, xqf::kPlace);
    m_Game.m_Red = FieldOf(header, xqf::kRed);
    m_Game.m_Black = FieldOf(header, xqf::kBlack);
    m_Game.m_Result = ResultOf(uint8_t(header[xqf::kResult]));
}

bool TccXqf::ReadTree(std::string_view body, size_t at, uint8_t version, const xqf::TKeys& keys) {
    std::vector<TExpect> pending; // positions whose next variation is still to come
    TExpect expect{m_Tree.Root(), 0, true};
    for (;;) {
        xqf::TRecord record;
        if (!xqf::ReadRecord(body, at, version, keys, record))
            return false;
        if (++m_MovesRead > kMaxRecords) {
            // Whatever follows is not read: the tree so far is kept, as a game that is too long.
            if (m_MainCut.Ply == 0 && m_OtherCut.Ply == 0)
                m_OtherCut = {expect.Ply + 1, SquareBytesText(record.From, record.To), false, true};
            return true;
        }
        const bool first = expect.Parent && expect.Parent->Children.empty();
        const bool mainLine = expect.MainLine && first;
        TMoveNode* node = expect.Parent ? Play(expect, record.From, record.To, mainLine) : nullptr;
        if (node) {
            std::string comment = TextOf(record.Comment);
            if (node->Comment.empty())
                node->Comment = std::move(comment);
            else if (!comment.empty())
                node->Comment += "\n" + comment; // the same move given twice: both comments kept
        }
        TExpect sibling = expect;
        // A line that broke at its first move ends there: its variations go with it.
        if (!node && first)
            sibling.Parent = nullptr;
        if (record.HasVariation)
            pending.push_back(sibling);
        if (record.HasNext) {
            expect = {node, expect.Ply + 1, mainLine && node};
        } else if (pending.empty()) {
            return true; // bytes after the last record are left alone
        } else {
            expect = pending.back();
            pending.pop_back();
        }
    }
}

TMoveNode* TccXqf::Play(const TExpect& expect, int from, int to, bool mainLine) {
    TCut& cut = mainLine ? m_MainCut : m_OtherCut;
    const bool noteCut = cut.Ply == 0 && (mainLine || m_MainCut.Ply == 0);
    const int ply = expect.Ply + 1;
    const int src = xqf::BoardSquare(from), dst = xqf::BoardSquare(to);
    const int move = tcc::MoveCode(src, dst);
    if (ply > TccPgn::kMaxPlies || src == 0 || dst == 0) {
        if (noteCut)
            cut = {ply, src && dst ? MoveToCoord(move) : SquareBytesText(from, to), false,
                   ply > TccPgn::kMaxPlies};
        return nullptr;
    }
    FWalker.GoTo(expect.Ply);
    if (!FWalker.RecordMove(move)) {
        if (noteCut)
            cut = {ply, MoveToCoord(move), true, false};
        return nullptr;
    }
    return m_Tree.AddMove(expect.Parent, move, FWalker.m_MoveList.back().ChineseText);
}

void TccXqf::PlayMainLine() {
    for (const TMoveNode* node = m_Tree.Root()->MainChild(); node; node = node->MainChild())
        m_Game.RecordMove(node->Move);
}
