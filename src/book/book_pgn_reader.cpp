#include "book/book_pgn_reader.h"

#include "position/notation.h"
#include "position/position_key.h"
#include "position/tcc_position.h"
#include "records/pgn_reader.h"
#include "records/pgn_scan.h"
#include "records/pgn_tag.h"
#include "records/record_loader.h"
#include "records/record_text.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A tag's value into `value`; false, and `value` kept, when the line has none.
bool TagValue(std::string_view line, std::string& value) {
    const std::optional<std::string_view> found = pgn_scan::TagValue(line);
    if (!found)
        return false;
    value = std::string(*found);
    return true;
}

// One reading of the bytes in one encoding: the board, the plies counted and where it broke.
class TBookPgnAttempt {
public:
    explicit TBookPgnAttempt(int maxPly) : FMaxPly(maxPly) { Restart(); } // the start position

    bool Line(std::string_view line) {
        return FScanner.Line(
            line, [this](std::string_view header) { Header(header); },
            [this](std::string_view move) { return Move(move); });
    }

    size_t Handed = 0;
    int Kept() const { return FFenRefused ? -1 : FGame.Plies; }
    bool Cut() const { return !FCutText.empty(); }

    // The game, when the reading made one and nothing was cut.
    TBookGame Finish() {
        TBookGame& game = FGame;
        if (FFenRefused)
            game.Why = QStringLiteral("FEN refused: %1").arg(QString::fromStdString(FFen));
        else if (Cut())
            game.Why = QCoreApplication::translate("TBookBuild", "第%1步: %2")
                           .arg(game.Plies + 1)
                           .arg(QStringLiteral("%1 move %2")
                                    .arg(FTooLong ? u"too long at"
                                         : FIllegal ? u"illegal"
                                                    : u"unreadable",
                                         QString::fromStdString(FCutText)));
        else if (game.Plies == 0 && (FFen.empty() || FStartFen == TccPosition::kStartFen))
            game.Why = QStringLiteral("no move");
        game.Ok = game.Why.isEmpty();
        return std::move(game);
    }

private:
    void Restart() {
        const TPositionKeys keys = ComputePositionKeys(FBoard.m_Pieces, FBoard.m_Side);
        FGame.StartSide = FBoard.m_Side;
        FGame.Identity = keys.Key;
        FGame.Counted.clear();
        FGame.Plies = 0;
        FKeys = keys;
    }

    void Header(std::string_view line) {
        if (pgn_scan::StartsWithTag(line, "[RESULT ")) {
            TagValue(line, FGame.Result);
        } else if (pgn_scan::StartsWithTag(line, "[FEN ") && TagValue(line, FFen)) {
            std::string fen = FFen;
            FFenRefused = !TccPosition::IsPlayableFen(fen) || !FBoard.SetFen(FFen);
            if (!FFenRefused) {
                FStartFen = FBoard.GetFen();
                Restart();
            }
        }
    }

    bool Move(std::string_view text) {
        if (FFenRefused)
            return false;
        if (FGame.Plies >= TccPgn::kMaxPlies) {
            FTooLong = true;
            FCutText = std::string(text);
            return false;
        }
        const int move = FBoard.LetterCodeToMove(ChineseToLetterCode(text));
        if (move == 0 || !FBoard.IsLegalMove(tcc::MoveSrc(move), tcc::MoveDst(move))) {
            FIllegal = move != 0;
            FCutText = std::string(text);
            return false;
        }
        if (FGame.Plies < FMaxPly)
            FGame.Counted.push_back({FKeys.Key, FKeys.MirrorKey, move});
        FGame.Identity = MixGameIdentity(FGame.Identity, move);
        ++FGame.Plies;
        FBoard.MakeMove(move);
        FBoard.m_Side = 1 - FBoard.m_Side;
        if (FGame.Plies < FMaxPly)
            FKeys = ComputePositionKeys(FBoard.m_Pieces, FBoard.m_Side);
        return true;
    }

    const int FMaxPly;
    TccPosition FBoard;
    TPositionKeys FKeys{};
    TBookGame FGame;
    pgn_scan::TScanner FScanner;
    std::string FFen, FStartFen, FCutText;
    bool FFenRefused = false, FTooLong = false, FIllegal = false;
};

std::unique_ptr<TBookPgnAttempt> ReadAs(std::string_view bytes, TRecordEncoding encoding,
                                        int maxPly) {
    auto attempt = std::make_unique<TBookPgnAttempt>(maxPly);
    attempt->Handed = ForEachLine(bytes, encoding,
                                  [&](std::string_view line) { return attempt->Line(line); });
    return attempt;
}

} // namespace

TBookGame ReadBookPgn(std::string_view bytes, int maxPly) {
    // The encoding that keeps the most moves, tried in the loader's order.
    std::unique_ptr<TBookPgnAttempt> utf8 = ReadAs(bytes, TRecordEncoding::Utf8, maxPly);
    if (IsValidUtf8(bytes.substr(0, utf8->Handed)))
        return utf8->Finish();
    std::unique_ptr<TBookPgnAttempt> best = ReadAs(bytes, TRecordEncoding::Gb18030, maxPly);
    if (best->Cut() || best->Kept() <= 0) {
        std::unique_ptr<TBookPgnAttempt> big5 = ReadAs(bytes, TRecordEncoding::Big5, maxPly);
        if (big5->Kept() > best->Kept())
            best = std::move(big5);
    }
    return (utf8->Kept() > best->Kept() ? utf8 : best)->Finish();
}

TBookGame ReadBookPgnFile(const QString& path, int maxPly) {
    TBookGame failed;
    // Plain reads: the file is read once, whole, and a Qt file costs more calls to the system.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        failed.Why = QStringLiteral("cannot read the file: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return failed;
    }
    std::string bytes(16384, '\0');
    size_t size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got < 0)
                failed.Why = QStringLiteral("cannot read the file: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
        size += size_t(got);
        if (qint64(size) > kMaxRecordBytes) {
            failed.Why = QStringLiteral("too large");
            break;
        }
    }
    ::close(fd);
    if (!failed.Why.isEmpty())
        return failed;
    return ReadBookPgn(std::string_view(bytes.data(), size), maxPly);
}
