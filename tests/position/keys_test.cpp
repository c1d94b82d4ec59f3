/*
 * Tests the 64-bit position keys. ComputePositionKeys gives a key for the pieces and side to move,
 * plus a mirror key for the same board reflected left to right. The side to move changes both keys
 * by SideKey, and MirrorMove reflects a move the same way. Fixed values pin the start key and some
 * table entries, and a three-ply walk from the start checks that different positions get different
 * keys.
 */
#include "position/movegen.h"
#include "position/position_key.h"
#include "position_test_util.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The same board seen in a mirror: every rank read backwards.
std::string MirrorFen(const std::string& fen) {
    // Digit runs are single characters, so reversing each rank string reflects it: 3k5 becomes
    // 5k3.
    const size_t blank = fen.find(' ');
    std::string board = fen.substr(0, blank), out;
    size_t start = 0;
    // The <= lets the last rank, which has no '/' after it, be read, and the '/' is put back only
    // between ranks.
    while (start <= board.size()) {
        size_t end = board.find('/', start);
        if (end == std::string::npos)
            end = board.size();
        std::string rank = board.substr(start, end - start);
        std::reverse(rank.begin(), rank.end());
        out += rank + (end < board.size() ? "/" : "");
        start = end + 1;
    }
    return out + fen.substr(blank);
}

TEST(KeysTest, StartPositionAndFixedEntries) {
    TccPosition position;
    const TPositionKeys keys = ComputePositionKeys(position.m_Pieces, position.m_Side);
    EXPECT_EQ(KeyToText(keys.Key), "628D04D7C9C144AE");
    // The start position is symmetric, so its mirror key equals its key.
    EXPECT_EQ(keys.MirrorKey, keys.Key);
    EXPECT_EQ(PieceKeyTable[0][0xC7], 0x2D67375E4CCD7677ULL);
    EXPECT_EQ(PieceKeyTable[7][0x37], 0xD081C17C4335E389ULL);
    EXPECT_EQ(PieceKeyTable[4][0xC3], 0xB547E19FBCF21922ULL);
    // Keys are written as 16 upper-case hex digits with leading zeros.
    EXPECT_EQ(KeyToText(0xABC), "0000000000000ABC");
}

TEST(KeysTest, SideAndMirror) {
    const char* fens[] = {
        "1rbaka2R/5r3/6n2/2p1p1p2/4P1bP1/PpC3Bc1/1nPR2P2/2N2AN2/1c2K1p2/2BAC4 w",
        "4kcP1N/8n/3rb4/9/9/9/9/3p1A3/4K4/5CB2 w",
        "3k5/9/9/9/9/9/9/9/9/4K4 w",
    };
    for (const std::string fen : fens) {
        const TccPosition red = PositionOf(fen);
        // Replaces the last character, the side, with b, so each text here must end in its side
        // letter.
        const TccPosition black = PositionOf(fen.substr(0, fen.size() - 1) + "b");
        const TccPosition mirror = PositionOf(MirrorFen(fen));
        const TPositionKeys r = ComputePositionKeys(red.m_Pieces, tcc::kRed);
        const TPositionKeys b = ComputePositionKeys(black.m_Pieces, tcc::kBlack);
        const TPositionKeys m = ComputePositionKeys(mirror.m_Pieces, tcc::kRed);
        // The side to move changes each key by exactly SideKey.
        EXPECT_EQ(r.Key ^ b.Key, SideKey) << fen;
        EXPECT_EQ(r.MirrorKey ^ b.MirrorKey, SideKey) << fen;
        // The mirror's key and mirror key swap with the original's. None of these boards is
        // symmetric, so the keys still differ.
        EXPECT_EQ(m.MirrorKey, r.Key) << fen;
        EXPECT_EQ(m.Key, r.MirrorKey) << fen;
        EXPECT_NE(m.Key, r.Key) << fen;
    }
}

TEST(KeysTest, MirrorMove) {
    const std::pair<const char*, const char*> cases[] = {
        {"h2e2", "b2e2"}, {"a0a1", "i0i1"}, {"e9e8", "e9e8"}, {"c3d3", "g3f3"}};
    for (const auto& [move, mirrored] : cases)
        EXPECT_EQ(MoveToCoord(MirrorMove(Move(move))), mirrored) << move;
}

// Every on-board entry differs, and distinct positions three plies deep get distinct keys.
TEST(KeysTest, KeysTellPositionsApart) {
    std::set<uint64_t> entries;
    for (int type = 0; type < 14; ++type)
        for (int sq = 0; sq < 256; ++sq)
            if (tcc::OnBoard(sq))
                entries.insert(PieceKeyTable[type][sq]);
    // Fourteen piece types on 90 on-board squares, with every entry distinct.
    EXPECT_EQ(entries.size(), 14u * 90u);

    std::map<uint64_t, std::string> seen;
    TccPosition position;
    // Each depth has its own move list, so generating moves one ply deeper does not overwrite the
    // list being walked.
    TLegalMoves first, second, third;
    // Equal keys must come from the same position text; the map keeps the first text seen for each
    // key.
    auto visit = [&] {
        const std::string fen = position.GetFen();
        const uint64_t key = ComputePositionKeys(position.m_Pieces, position.m_Side).Key;
        const auto [it, inserted] = seen.emplace(key, fen);
        EXPECT_TRUE(inserted || it->second == fen) << fen << " and " << it->second;
    };
    // The test flips the side itself around each move so that the key includes who is to move. The
    // side is restored before UnmakeMove takes the move back with its captured piece.
    auto play = [&](int move, auto&& then) {
        const int captured = position.MakeMove(move);
        position.m_Side ^= 1;
        visit();
        then();
        position.m_Side ^= 1;
        position.UnmakeMove(move, captured);
    };
    position.GenerateLegalMoves(first);
    for (int i = 0; i < first.Count; ++i)
        play(first.Moves[i], [&] {
            position.GenerateLegalMoves(second);
            for (int j = 0; j < second.Count; ++j)
                play(second.Moves[j], [&] {
                    position.GenerateLegalMoves(third);
                    for (int k = 0; k < third.Count; ++k)
                        play(third.Moves[k], [] {});
                });
        });
    // More than 40000 distinct keys, each for a single position, are met within three plies.
    EXPECT_GT(seen.size(), 40000u);
}

} // namespace
