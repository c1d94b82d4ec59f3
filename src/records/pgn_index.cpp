#include "records/pgn_index.h"

#include "records/pgn_scan.h"
#include "records/pgn_tag.h"
#include "records/record_messages.h"

#include <QFile>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// GB18030 and Big5 characters are one ASCII byte or start with a lead byte above 0x80 (a GB18030
// four-byte character is two such pairs); their second byte may look like "{" or "}".
size_t CharBytes(char c, bool doubleByte) {
    return doubleByte && static_cast<unsigned char>(c) > 0x80 ? 2 : 1;
}

// The move rule of pgn_scan::MoveOfToken for GB18030 or Big5 bytes, where a character's width
// is its bytes.
bool IsDoubleByteMove(std::string_view token) {
    while (!token.empty() && (token.back() == '!' || token.back() == '?'))
        token.remove_suffix(1);
    auto isMove = [](std::string_view move) {
        return move.size() == size_t(pgn_scan::kMoveWidth) && !IsDigit(move.front()) &&
               move.front() != '.';
    };
    std::string_view move = token;
    if (move.size() > size_t(pgn_scan::kMoveWidth)) {
        const size_t dot = move.find('.');
        move = dot == std::string_view::npos ? std::string_view{} : move.substr(dot + 1);
    }
    if (!move.empty() && isMove(move))
        return true;
    size_t at = 0;
    while (at < token.size() && IsDigit(token[at]))
        ++at;
    if (at > 0 && at < token.size() && token[at] == '.') {
        while (at < token.size() && token[at] == '.')
            ++at;
        token = token.substr(at);
    }
    if (token.empty())
        return false;
    if (isMove(token))
        return true;
    // Four characters, the second and fourth may be ASCII numerals (士6进5).
    int chars = 0;
    bool ascii = false;
    for (size_t i = 0; i < token.size(); ++chars) {
        const size_t bytes = CharBytes(token[i], true);
        if (bytes == 1) {
            if (chars % 2 == 0 || token[i] < '1' || token[i] > '9')
                return false;
            ascii = true;
        }
        i += bytes;
    }
    return chars == 4 && ascii;
}

// A line that looks like a tag: "[", a quote, and "]" at its end.
bool IsTagLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
           line.find('"') != std::string_view::npos;
}

class TIndexer {
public:
    TIndexer(std::string_view bytes, TRecordEncoding encoding)
        : FBytes(bytes), FEncoding(encoding), FDoubleByte(encoding != TRecordEncoding::Utf8) {}

    std::vector<TPgnGameEntry> Run() {
        // A UTF-8 byte-order mark stays in the first game, whose reading drops it.
        size_t at = FBytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        StartGame(0);
        while (at < FBytes.size()) {
            size_t end = at;
            while (end < FBytes.size() && FBytes[end] != '\n' && FBytes[end] != '\r')
                ++end;
            Line(at, FBytes.substr(at, end - at));
            at = end;
            if (at < FBytes.size())
                at += FBytes[at] == '\r' && at + 1 < FBytes.size() && FBytes[at + 1] == '\n' ? 2 : 1;
        }
        EndGame(FBytes.size());
        return std::move(FGames);
    }

private:
    void StartGame(size_t offset) {
        FGame = TPgnGameEntry{};
        FGame.Offset = qint64(offset);
        FInMoves = FInComment = FEnded = FHasTag = false;
        FDepth = 0;
    }
    void EndGame(size_t end) {
        FGame.Length = qint64(end) - FGame.Offset;
        if (FHasTag || FGame.Plies > 0)
            FGames.push_back(std::move(FGame));
    }

    void Line(size_t offset, std::string_view raw) {
        const std::string_view line = pgn_scan::Trim(raw);
        if (line.empty())
            return;
        if (line.front() == '[' && (!FInMoves || (!FInComment && FDepth == 0) || IsTagLine(line))) {
            if (FInMoves) {
                EndGame(offset);
                StartGame(offset);
            }
            Tag(line);
            return;
        }
        FInMoves = true;
        MoveText(line);
    }

    void Tag(std::string_view line) {
        FHasTag = true;
        const size_t blank = line.find(' ');
        const size_t open = line.find('"');
        if (blank == std::string_view::npos || open == std::string_view::npos || open < blank)
            return;
        const std::string_view name = line.substr(1, blank - 1);
        const std::optional<std::string_view> value = pgn_scan::TagValue(line);
        if (!value)
            return;
        std::string* field = nullptr;
        auto is = [&](std::string_view tag) {
            if (name.size() != tag.size())
                return false;
            for (size_t i = 0; i < tag.size(); ++i)
                if ((name[i] | 0x20) != (tag[i] | 0x20))
                    return false;
            return true;
        };
        if (is("Red"))
            field = &FGame.Red;
        else if (is("Black"))
            field = &FGame.Black;
        else if (is("Event"))
            field = &FGame.Event;
        else if (is("Date"))
            field = &FGame.Date;
        else if (is("Result"))
            field = &FGame.Result;
        if (field)
            *field = Decoded(*value);
    }

    std::string Decoded(std::string_view value) const {
        bool ascii = true;
        for (const char c : value)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii)
            return std::string(value);
        const QByteArray bytes(value.data(), qsizetype(value.size()));
        if (FEncoding == TRecordEncoding::Utf8)
            return IsValidUtf8(value) ? std::string(value) : QString::fromUtf8(bytes).toStdString();
        return DecodeAs(bytes, FEncoding);
    }

    void MoveText(std::string_view line) {
        size_t tokenStart = std::string_view::npos;
        auto flush = [&](size_t end) {
            if (tokenStart == std::string_view::npos)
                return;
            const std::string_view token = line.substr(tokenStart, end - tokenStart);
            tokenStart = std::string_view::npos;
            if (FEnded || FDepth > 0)
                return;
            if (pgn_scan::EndsReading(token))
                FEnded = true;
            else if (FDoubleByte ? IsDoubleByteMove(token) : !pgn_scan::MoveOfToken(token).empty())
                ++FGame.Plies;
        };
        for (size_t i = 0; i < line.size(); i += CharBytes(line[i], FDoubleByte)) {
            const char c = line[i];
            if (FInComment) {
                FInComment = c != '}';
                continue;
            }
            if (c == '{' || c == '(' || c == ')' || c == ';' || c == ' ') {
                flush(i);
                if (c == '{')
                    FInComment = true;
                else if (c == '(')
                    ++FDepth;
                else if (c == ')' && FDepth > 0)
                    --FDepth;
                else if (c == ';')
                    return;
                continue;
            }
            if (tokenStart == std::string_view::npos)
                tokenStart = i;
        }
        flush(line.size());
    }

    std::string_view FBytes;
    TRecordEncoding FEncoding;
    bool FDoubleByte;
    std::vector<TPgnGameEntry> FGames;
    TPgnGameEntry FGame;
    bool FInMoves = false, FInComment = false, FEnded = false, FHasTag = false;
    int FDepth = 0;
};

} // namespace

namespace {

// Where the first tag line starts (a line starts a character in every encoding read), so that a
// note before the first game does not decide the encoding.
size_t FirstTagLine(std::string_view bytes) {
    for (size_t at = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; at < bytes.size();) {
        size_t first = at;
        while (first < bytes.size() && IsBlank(bytes[first]))
            ++first;
        if (first < bytes.size() && bytes[first] == '[')
            return at;
        const size_t end = bytes.find_first_of("\r\n", first);
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    return 0;
}

} // namespace

TPgnIndex IndexPgnBytes(std::string_view bytes) {
    TPgnIndex index;
    index.Encoding = IsValidUtf8(bytes) ? TRecordEncoding::Utf8
                                        : GuessPgnEncoding(bytes.substr(FirstTagLine(bytes)));
    index.Games = TIndexer(bytes, index.Encoding).Run();
    return index;
}

QString IndexPgnFile(const QString& path, TPgnIndex& index) {
    index = TPgnIndex{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records_msg::InvalidPgn(path);
    if (file.size() > kMaxIndexedBytes)
        return records_msg::RecordTooLarge(path, file.size(), kMaxIndexedBytes + 1);
    if (file.size() == 0)
        return records_msg::InvalidPgn(path);
    // Mapped, not read: the pages of a large file are not the process's own memory.
    const uchar* data = file.map(0, file.size());
    if (!data)
        return records_msg::InvalidPgn(path);
    index = IndexPgnBytes(std::string_view(reinterpret_cast<const char*>(data), size_t(file.size())));
    file.unmap(const_cast<uchar*>(data));
    index.Path = path;
    if (index.Games.empty())
        return records_msg::InvalidPgn(path);
    return {};
}

TRecordLoad LoadPgnGame(const TPgnIndex& index, int game, TccPosition& target, TMoveTree* tree) {
    TRecordLoad refused;
    refused.Error = records_msg::InvalidPgn(index.Path);
    if (game < 0 || size_t(game) >= index.Games.size())
        return refused;
    const TPgnGameEntry& entry = index.Games[size_t(game)];
    if (entry.Length > kMaxRecordBytes) {
        refused.Error = records_msg::RecordTooLarge(index.Path, entry.Length, kMaxRecordBytes);
        return refused;
    }
    QFile file(index.Path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(entry.Offset)) {
        refused.CutReason = QStringLiteral("cannot read the file: %1").arg(file.errorString());
        return refused;
    }
    const QByteArray bytes = file.read(entry.Length);
    return LoadPgnBytesAs(bytes, index.Encoding, index.Path, target, tree);
}
