#include "fake_link.h"
#include "link/fingerprint.h"
#include "link/link_board.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const QString kStart =
    QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

TLinkBoard Board(const QString& fen) {
    TLinkBoard board;
    board.Codes = TFakeDesktop::Codes(fen);
    board.Count();
    return board;
}

} // namespace

TEST(LinkBoard, SquareNumbersOfTheCorners) {
    EXPECT_EQ(IndexToSquare(0), 0x33);
    EXPECT_EQ(IndexToSquare(89), 0xCB);
    EXPECT_EQ(SquareToIndex(0x33), 0);
    EXPECT_EQ(SquareToIndex(0xCB), 89);
    for (int square : {0x00, 0x32, 0x3C, 0xDB, 0xCC, 0x123})
        EXPECT_EQ(SquareToIndex(square), -1) << square;
}

TEST(LinkBoard, CheckBoardCountsAndTellsOrientation) {
    const struct {
        const char* board;
        std::optional<int> answer;
    } cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", 0},
        {"RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr", 1},
        {"4k4/9/9/9/9/9/9/9/9/4K4", 0},
        {"4k4/9/9/9/9/9/9/9/9/9", std::nullopt},         // no red king
        {"4k4/9/9/9/9/9/9/9/9/3KK4", std::nullopt},      // two red kings
        {"3kk4/9/9/9/9/9/9/9/9/4K4", std::nullopt},      // two black kings
        {"4k4/9/9/9/9/9/9/9/RRR6/4K4", std::nullopt},    // three rooks
        {"4k4/9/9/9/ppppp4/p8/9/9/9/4K4", std::nullopt}, // six pawns
        {"4k4/9/9/9/ppppp4/9/PPPPP4/9/9/4K4", 0},        // five pawns a side
    };
    for (const auto& c : cases) {
        TLinkBoard board = Board(QString::fromLatin1(c.board));
        EXPECT_EQ(CheckBoard(board), c.answer) << c.board;
    }
    TLinkBoard start = Board(kStart);
    start.Counts.fill(0);
    CheckBoard(start);
    EXPECT_EQ(start.Counts[0], 32);
    EXPECT_EQ(start.Counts[7], 5);
    EXPECT_EQ(start.Counts[12], 2);
}

TEST(LinkBoard, FindMoveAcceptsOneMoveOnly) {
    const struct {
        const char* before;
        const char* after;
        std::optional<std::pair<int, int>> move; // from, to indices
    } cases[] = {
        // A quiet cannon move, and the same cannon taking a knight.
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR", std::pair{70, 67}},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
         "rnbakabCr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR", std::pair{70, 7}},
        // Two pieces swapped: both squares occupied afterwards.
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABRN", std::nullopt},
        // Two pieces vanished.
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKAB1R", std::nullopt},
        // A piece appeared.
        {"4k4/9/9/9/9/9/9/9/9/4K4", "4k4/9/9/9/9/9/9/9/4R4/3K5", std::nullopt},
        // A piece moved and another turned into a third kind (more of that kind than before).
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABRR", std::nullopt},
        // Nothing changed, or only one square did.
        {"4k4/9/9/9/9/9/9/9/9/4K4", "4k4/9/9/9/9/9/9/9/9/4K4", std::nullopt},
        {"4k4/9/9/9/9/9/9/9/4R4/4K4", "4k4/9/9/9/9/9/9/9/9/4K4", std::nullopt},
        // Three squares changed.
        {"4k4/9/9/9/9/9/9/9/3RR4/4K4", "4k4/9/9/9/9/9/9/3R5/5R3/4K4", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto move =
            FindMove(Board(QString::fromLatin1(c.before)), Board(QString::fromLatin1(c.after)));
        ASSERT_EQ(move.has_value(), c.move.has_value()) << c.after;
        if (move) {
            EXPECT_EQ(move->From, c.move->first) << c.after;
            EXPECT_EQ(move->To, c.move->second) << c.after;
        }
    }
}

TEST(LinkBoard, BoardTextAndTurning) {
    TLinkBoard board = Board(kStart);
    EXPECT_EQ(BoardToFen(board), kStart + QLatin1Char(' '));
    board.Rotate();
    EXPECT_EQ(BoardToFen(board),
              QStringLiteral("RNBAKABNR/9/1C5C1/P1P1P1P1P/9/9/p1p1p1p1p/1c5c1/9/rnbakabnr "));
    EXPECT_EQ(board.Counts[0], 32);
    TLinkBoard empty;
    EXPECT_EQ(BoardToFen(empty), QStringLiteral("9/9/9/9/9/9/9/9/9/9 "));
}

// The fingerprint is zlib's CRC-32 of a complete 16 x 16 32-bit BMP file image.
TEST(Fingerprint, IsTheCrcOfABmpFileImage) {
    TLinkPixels pixels{32, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.rgb.push_back(std::uint32_t(x / 2 * 0x10 + 1) << 16 | std::uint32_t(y / 2) << 8 |
                                 std::uint32_t(x * 7 + y));
    std::vector<unsigned char> file = {'B', 'M', 0x36, 0x04, 0, 0,  0, 0, 0,    0,    0x36, 0, 0,
                                       0,   40,  0,    0,    0, 16, 0, 0, 0,    16,   0,    0, 0,
                                       1,   0,   32,   0,    0, 0,  0, 0, 0x00, 0x04, 0,    0};
    file.resize(54, 0);
    // The 16 x 16 picture of the top-left 16 x 16 pixels: rows from the bottom, BGR0.
    for (int y = 15; y >= 0; --y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t rgb = pixels.At(x, y);
            file.insert(file.end(),
                        {static_cast<unsigned char>(rgb), static_cast<unsigned char>(rgb >> 8),
                         static_cast<unsigned char>(rgb >> 16), 0});
        }
    ASSERT_EQ(file.size(), 1078u);
    const auto expected = std::uint32_t(crc32(0L, file.data(), uInt(file.size())));
    EXPECT_EQ(SquareFingerprint(pixels, 0, 0, 16), expected);

    // Stretching: a 32-pixel square whose 2 x 2 blocks are each one colour reads like the
    // 16-pixel square of those colours; taking every other pixel of it differs.
    TLinkPixels half{16, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            half.rgb.push_back(pixels.At(2 * x, 2 * y));
    EXPECT_EQ(SquareFingerprint(pixels, 0, 0, 32), SquareFingerprint(half, 0, 0, 16));
    EXPECT_NE(SquareFingerprint(pixels, 0, 0, 32), expected);
    // Outside the pixels reads as black.
    TLinkPixels black{16, 16, std::vector<std::uint32_t>(256, 0)};
    EXPECT_EQ(SquareFingerprint(pixels, 100, 100, 16), SquareFingerprint(black, 0, 0, 16));
}

TEST(Fingerprint, OneCaptureGivesTheCodesOfTheWholeBoard) {
    TFakeDesktop desk;
    desk.Show(kStart);
    const TConnConfig scheme = desk.Scheme();
    const QRect bounds = SampleBounds(scheme);
    EXPECT_EQ(bounds, QRect(desk.Origin.x() - 12, desk.Origin.y() - 12, 8 * 48 + 24, 9 * 48 + 24));
    desk.Captures = 0;
    const auto codes = ReadCodes(desk, TFakeDesktop::kBoard, scheme);
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(desk.Captures, 1);
    EXPECT_EQ(*codes, TFakeDesktop::Codes(kStart));
    // The first matching signature wins; an unknown picture is empty.
    TPieceCrcs table = PieceCrcTable(scheme);
    EXPECT_EQ(CodeOf(table, table[5]), 5);
    table[9] = table[5];
    EXPECT_EQ(CodeOf(table, table[5]), 5);
    EXPECT_EQ(CodeOf(table, 0x12345678u), 0);
    desk.MainThere = false;
    EXPECT_FALSE(ReadCodes(desk, TFakeDesktop::kBoard, scheme).has_value());
}

TEST(Fingerprint, DamagedSchemeReadsOnlyWhatLiesInTheWindow) {
    TFakeDesktop desk;
    desk.Show(kStart);
    const QRect window(QPoint(0, 0), desk.BoardSize);
    const struct {
        int x, squareWidth, maskRadius;
    } cases[] = {
        {40, 2147483647, 12},
        {-2147483647, 47, 2147483647},
        {100000, 47, 12}, // wholly outside: nothing to capture
    };
    for (const auto& c : cases) {
        TConnConfig config = desk.Scheme();
        config.x = c.x;
        config.square_width = c.squareWidth;
        config.mask_radius = c.maskRadius;
        desk.LastCapture = QRect();
        const auto codes = ReadCodes(desk, TFakeDesktop::kBoard, config);
        ASSERT_TRUE(codes.has_value()) << c.x;
        EXPECT_TRUE(window.contains(desk.LastCapture) || desk.LastCapture.isNull()) << c.x;
        EXPECT_EQ(std::count(codes->begin(), codes->end(), 0), c.squareWidth == 47 ? 90 : 89)
            << c.x;
    }
}
