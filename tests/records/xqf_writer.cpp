#include "xqf_writer.h"

#include "position/board.h"
#include "position/tcc_position.h"
#include "records/record_text.h"
#include "records/xqf_format.h"

#include <vector>

namespace {

// The slot's low bits of each of the format's 16 pieces of a side.
constexpr int kSlotOfPiece[16] = {7, 5, 3, 1, 0, 2, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15};

uint8_t SquareByte(int square) {
    if (!tcc::OnBoard(square))
        return 99;
    return uint8_t((tcc::FileOf(square) - tcc::kFileLeft) * 10 + tcc::kRankBottom -
                   tcc::RankOf(square));
}

void PutField(QByteArray& header, xqf::TField field, const QString& text) {
    const QByteArray bytes = EncodeGb(text).left(int(field.Size) - 1);
    header[qsizetype(field.Offset)] = char(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        header[qsizetype(field.Offset) + 1 + i] = bytes[i];
}

void PutLength(QByteArray& body, uint32_t length) {
    for (int shift = 0; shift < 32; shift += 8)
        body += char((length >> shift) & 0xFF);
}

// The signature, the version and the key bytes; the rest is filled in once the keys are known.
QByteArray Header(const TXqfGame& game) {
    QByteArray header(qsizetype(xqf::kHeaderBytes), '\0');
    header[0] = 'X';
    header[1] = 'Q';
    header[qsizetype(xqf::kVersion)] = char(game.Version);
    header[qsizetype(xqf::kKeyMask)] = char(game.KeyMask);
    for (size_t i = 0; i < 4; ++i)
        header[qsizetype(xqf::kKeyOrA + i)] = char(game.KeyOr[i]);
    header[qsizetype(xqf::kKeysSum)] = char(game.KeysSum);
    header[qsizetype(xqf::kKeyXY)] = char(game.KeyXY);
    header[qsizetype(xqf::kKeyXYf)] = char(game.KeyXYf);
    header[qsizetype(xqf::kKeyXYt)] = char(game.KeyXYt);
    return header;
}

} // namespace

QByteArray WriteXqf(const TXqfGame& game, const TMoveTree& tree) {
    QByteArray header = Header(game);
    const xqf::TKeys keys =
        xqf::KeysOf(std::string_view(header.constData(), size_t(header.size())));

    TccPosition start;
    start.SetFen(game.Fen);
    std::array<uint8_t, 32> squares{};
    for (int piece = 0; piece < 32; ++piece) {
        const int slot = tcc::SideTag(piece / 16) + kSlotOfPiece[piece % 16];
        squares[size_t(piece)] = start.m_Pieces[size_t(slot)]
                                     ? SquareByte(start.m_Pieces[size_t(slot)])
                                     : uint8_t(xqf::kNoSquare);
    }
    const size_t shift = game.Version >= xqf::kFirstRotatedVersion ? size_t(keys.Square) + 1 : 0;
    for (size_t i = 0; i < 32; ++i)
        header[qsizetype(xqf::kPieceSquares + i)] = char(squares[(i + shift) % 32] + keys.Square);
    header[qsizetype(xqf::kWhoPlays)] = char(start.m_Side == tcc::kBlack ? 1 : 0);
    header[qsizetype(xqf::kResult)] = char(game.Result);
    PutField(header, xqf::kTitle, game.Title);
    PutField(header, xqf::kEvent, game.Event);
    PutField(header, xqf::kDate, game.Date);
    PutField(header, xqf::kPlace, game.Place);
    PutField(header, xqf::kRed, game.Red);
    PutField(header, xqf::kBlack, game.Black);

    // Depth first: a node, its first continuation's subtree, then its next variation.
    const bool encoded = xqf::IsEncoded(game.Version);
    QByteArray body;
    std::vector<const TMoveNode*> pending{tree.Root()};
    while (!pending.empty()) {
        const TMoveNode* node = pending.back();
        pending.pop_back();
        const bool hasNext = !node->Children.empty();
        const bool hasVariation =
            node->Parent && node->IndexInParent() + 1 < int(node->Parent->Children.size());
        const QByteArray comment = EncodeGb(QString::fromStdString(node->Comment));
        uint8_t flags = 0;
        if (encoded)
            flags = (hasNext ? xqf::kHasNext : 0) | (hasVariation ? xqf::kHasVariation : 0) |
                    (comment.isEmpty() ? 0 : xqf::kHasComment);
        else
            flags = (hasNext ? 0xF0 : 0) | (hasVariation ? 0x0F : 0);
        const int from = node->IsRoot() ? 0 : SquareByte(tcc::MoveSrc(node->Move));
        const int to = node->IsRoot() ? 0 : SquareByte(tcc::MoveDst(node->Move));
        body += char(from + xqf::kFromBias + keys.From);
        body += char(to + xqf::kToBias + keys.To);
        body += char(flags);
        body += '\0';
        if (!encoded || !comment.isEmpty()) {
            PutLength(body, uint32_t(comment.size()) + keys.CommentLength);
            body += comment;
        }
        for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
            pending.push_back(child->get());
    }
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char(uint8_t(body[i]) + keys.Stream[size_t(i) % 32]);
    return header + body;
}
