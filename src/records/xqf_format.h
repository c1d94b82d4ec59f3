#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The layout of XQF records: a header of 1024 bytes, then one record per node of the move tree in
// depth-first order (a node, its first continuation's subtree, then its next variation). Versions
// after 1.0 encode the piece squares, the moves and the comment lengths with keys that the header
// itself holds, and every byte after the header with a 32-byte key stream.
namespace xqf {

constexpr size_t kHeaderBytes = 0x400;

// Header offsets.
constexpr size_t kVersion = 0x02;
constexpr size_t kKeyMask = 0x03;
constexpr size_t kKeyOrA = 0x08; // four bytes, A to D
constexpr size_t kKeysSum = 0x0C;
constexpr size_t kKeyXY = 0x0D;
constexpr size_t kKeyXYf = 0x0E;
constexpr size_t kKeyXYt = 0x0F;
constexpr size_t kPieceSquares = 0x10; // 32 bytes
constexpr size_t kWhoPlays = 0x32;     // 1: Black moves first
constexpr size_t kResult = 0x33;       // 0 unknown, 1 Red wins, 2 Black wins, 3 draw
// Text fields: a length byte, then up to the field's size less one of GB bytes.
struct TField {
    size_t Offset;
    size_t Size;
};
constexpr TField kTitle{0x50, 64};
constexpr TField kEvent{0xD0, 64};
constexpr TField kDate{0x110, 16};
constexpr TField kPlace{0x120, 16};
constexpr TField kRed{0x130, 16};
constexpr TField kBlack{0x140, 16};

// Versions up to this one are stored as they are.
constexpr uint8_t kLastPlainVersion = 0x0A;
// From this version on the piece squares are also rotated by the square key.
constexpr uint8_t kFirstRotatedVersion = 0x0C;
constexpr uint8_t kLastKnownVersion = 0x12;

// Offsets added to a move's squares before the keys.
constexpr uint8_t kFromBias = 0x18;
constexpr uint8_t kToBias = 0x20;
// Flags of a move record in the encoded versions; version 1.0 uses the high nibble for the
// continuation and the low one for the variation, and always stores a comment length.
constexpr uint8_t kHasNext = 0x80;
constexpr uint8_t kHasVariation = 0x40;
constexpr uint8_t kHasComment = 0x20;

// The pieces of the 32 square bytes in order, Red's then Black's: rook, knight, bishop, advisor,
// king, advisor, bishop, knight, rook, two cannons, five pawns.
constexpr std::string_view kPieceLetters = "RNBAKABNRCCPPPPPrnbakabnrccppppp";
// A square byte is file * 10 + rank seen from Red (0..89); larger values mean no piece.
constexpr int kNoSquare = 0xFF;

// The keys of a file; all zero for the plain versions.
struct TKeys {
    uint8_t Square = 0; // subtracted from the piece squares
    uint8_t From = 0;   // subtracted from a move's first square
    uint8_t To = 0;     // ... and its second
    uint32_t CommentLength = 0;
    std::array<uint8_t, 32> Stream{}; // subtracted from each byte after the header, by offset
};

// The keys that the header gives; the header must hold kHeaderBytes.
TKeys KeysOf(std::string_view header);
bool IsEncoded(uint8_t version);

// The 32 piece squares of the header decoded (file * 10 + rank, above 89 for no piece).
std::array<uint8_t, 32> PieceSquares(std::string_view header, const TKeys& keys);

// The program's square of a square byte, or 0 off the board.
int BoardSquare(int fileRank);

// The bytes after the header with the key stream taken off.
std::string DecodedBody(std::string_view file, const TKeys& keys);

// One move record of the decoded body.
struct TRecord {
    int From = 0; // square bytes, file * 10 + rank when valid
    int To = 0;
    bool HasNext = false;
    bool HasVariation = false;
    std::string_view Comment; // GB bytes
};

// Reads the record at `at` of the decoded body and moves `at` past it; false when the body ends
// inside it or its comment length is impossible.
bool ReadRecord(std::string_view body, size_t& at, uint8_t version, const TKeys& keys,
                TRecord& record);

} // namespace xqf
