#include "records/xqf_format.h"

#include "position/board.h"

namespace xqf {

namespace {

// The format's fixed key text; each byte masked by one of the four key bytes gives the stream.
constexpr std::array<uint8_t, 32> kKeyText = {
    0x5B, 0x28, 0x43, 0x29, 0x20, 0x43, 0x6F, 0x70, 0x79, 0x72, 0x69, 0x67, 0x68, 0x74, 0x20, 0x4D,
    0x72, 0x2E, 0x20, 0x44, 0x6F, 0x6E, 0x67, 0x20, 0x53, 0x68, 0x69, 0x77, 0x65, 0x69, 0x2E, 0x5D};

uint8_t Byte(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

// One step of the key schedule: the header byte squared, scaled and offset, times the previous key.
uint8_t NextKey(unsigned headerByte, unsigned previous) {
    return uint8_t(((headerByte * headerByte * 54 + 221) * previous) & 0xFF);
}

uint32_t LittleEndian32(std::string_view bytes, size_t at) {
    return uint32_t(Byte(bytes, at)) | uint32_t(Byte(bytes, at + 1)) << 8 |
           uint32_t(Byte(bytes, at + 2)) << 16 | uint32_t(Byte(bytes, at + 3)) << 24;
}

} // namespace

bool IsEncoded(uint8_t version) {
    return version > kLastPlainVersion;
}

TKeys KeysOf(std::string_view header) {
    TKeys keys;
    if (!IsEncoded(Byte(header, kVersion)))
        return keys;
    const unsigned xy = Byte(header, kKeyXY), sum = Byte(header, kKeysSum);
    keys.Square = NextKey(xy, xy);
    keys.From = NextKey(Byte(header, kKeyXYf), keys.Square);
    keys.To = NextKey(Byte(header, kKeyXYt), keys.From);
    keys.CommentLength = (sum * 256 + xy) % 32000 + 767;
    const uint8_t mask = Byte(header, kKeyMask);
    const uint8_t keyBytes[4] = {Byte(header, kKeysSum), Byte(header, kKeyXY),
                                 Byte(header, kKeyXYf), Byte(header, kKeyXYt)};
    for (size_t i = 0; i < keys.Stream.size(); ++i)
        keys.Stream[i] = kKeyText[i] & ((keyBytes[i % 4] & mask) | Byte(header, kKeyOrA + i % 4));
    return keys;
}

std::array<uint8_t, 32> PieceSquares(std::string_view header, const TKeys& keys) {
    std::array<uint8_t, 32> squares{};
    const uint8_t version = Byte(header, kVersion);
    // The later versions store piece i at byte i - (key + 1), around the 32.
    const size_t shift = version >= kFirstRotatedVersion ? size_t(keys.Square) + 1 : 0;
    for (size_t i = 0; i < squares.size(); ++i)
        squares[(i + shift) % 32] = Byte(header, kPieceSquares + i);
    for (uint8_t& square : squares)
        square = uint8_t(square - keys.Square);
    return squares;
}

int BoardSquare(int fileRank) {
    if (fileRank < 0 || fileRank > 89)
        return 0;
    return tcc::MakeSquare(tcc::kRankBottom - fileRank % 10, tcc::kFileLeft + fileRank / 10);
}

std::string DecodedBody(std::string_view file, const TKeys& keys) {
    std::string body(file.substr(kHeaderBytes));
    // The stream is indexed by the offset in the file; the header's size is a multiple of 32.
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = char(uint8_t(body[i]) - keys.Stream[i % 32]);
    return body;
}

bool ReadRecord(std::string_view body, size_t& at, uint8_t version, const TKeys& keys,
                TRecord& record) {
    if (body.size() - at < 4)
        return false;
    const uint8_t flags = Byte(body, at + 2);
    record.From = uint8_t(Byte(body, at) - kFromBias - keys.From);
    record.To = uint8_t(Byte(body, at + 1) - kToBias - keys.To);
    at += 4;
    const bool encoded = IsEncoded(version);
    record.HasNext = encoded ? (flags & kHasNext) != 0 : (flags & 0xF0) != 0;
    record.HasVariation = encoded ? (flags & kHasVariation) != 0 : (flags & 0x0F) != 0;
    record.Comment = {};
    if (encoded && !(flags & kHasComment))
        return true;
    if (body.size() - at < 4)
        return false;
    const uint32_t length = LittleEndian32(body, at) - keys.CommentLength;
    at += 4;
    // Lengths are signed in the format; a negative one wraps to a huge value here.
    if (length > body.size() - at)
        return false;
    record.Comment = body.substr(at, length);
    at += length;
    return true;
}

} // namespace xqf
