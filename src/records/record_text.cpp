#include "records/record_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

int GbWidth(std::string_view utf8) {
    int width = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 1;
        else if (byte >= 0xC0)
            width += 2; // a lead byte; continuation bytes add nothing
    }
    return width;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int extra;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < extra || *p < low || *p > high)
            return false;
        for (int k = 1; k < extra; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += extra;
    }
    return true;
}

namespace {

// ICU converters are costly to open: one per encoding and thread, reset before each use.
QStringDecoder& DecoderFor(TRecordEncoding encoding) {
    thread_local QStringDecoder gb("GB18030");
    thread_local QStringDecoder big5("Big5");
    QStringDecoder& decoder = encoding == TRecordEncoding::Big5 ? big5 : gb;
    decoder.resetState();
    return decoder;
}

} // namespace

std::string DecodeAs(const QByteArray& bytes, TRecordEncoding encoding) {
    if (encoding == TRecordEncoding::Utf8) {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        return std::string(bytes.constData() + (bom ? 3 : 0), size_t(bytes.size()) - (bom ? 3 : 0));
    }
    const QString text = DecoderFor(encoding).decode(bytes);
    return text.toStdString();
}

namespace {

constexpr size_t kBlockBytes = 16 * 1024;

// The end of the line that starts at `at` (its line end excluded) and where the next one starts.
std::pair<size_t, size_t> LineAt(std::string_view text, size_t at) {
    size_t end = at;
    // Nearly every byte is above '\r': one comparison tells it is no line end.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) > '\r' ||
                                 (text[end] != '\r' && text[end] != '\n')))
        ++end;
    size_t next = end;
    if (next < text.size())
        next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
    return {end, next};
}

// Where the first block ends: after the tags, blank lines and the first line of moves. A wrong
// encoding mostly breaks at the first move, so it does not decode the rest of a usual record.
// A line end is never part of a character in these encodings, so a line starts a character.
size_t FirstBlockEnd(std::string_view bytes, size_t at) {
    const size_t limit = std::min(bytes.size(), at + kBlockBytes);
    while (at < limit) {
        const auto [end, next] = LineAt(bytes, at);
        const std::string_view line = bytes.substr(at, end - at);
        const size_t first = line.find_first_not_of(" \t\v\f");
        at = next;
        if (first != std::string_view::npos && line[first] != '[')
            break;
    }
    return at;
}

} // namespace

size_t ForEachLine(std::string_view bytes, TRecordEncoding encoding,
                   const std::function<bool(std::string_view)>& onLine) {
    size_t at = 0;
    if (encoding == TRecordEncoding::Utf8) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            at = 3;
        while (at < bytes.size()) {
            const auto [end, next] = LineAt(bytes, at);
            const std::string_view line = bytes.substr(at, end - at);
            at = next;
            if (!onLine(line))
                break;
        }
        return at;
    }
    // Neither GB18030 nor Big5 has a line end inside a character: a block that ends after a line
    // end decodes on its own.
    for (bool first = true; at < bytes.size(); first = false) {
        size_t blockEnd = std::min(bytes.size(), at + kBlockBytes);
        if (first)
            blockEnd = FirstBlockEnd(bytes, at);
        else if (blockEnd < bytes.size())
            blockEnd = LineAt(bytes, blockEnd).second;
        const QString decoded = DecoderFor(encoding).decode(
            QByteArrayView(bytes.data() + at, qsizetype(blockEnd - at)));
        const QByteArray utf8 = decoded.toUtf8();
        const std::string_view text(utf8.constData(), size_t(utf8.size()));
        at = blockEnd;
        for (size_t line = 0; line < text.size();) {
            const auto [end, next] = LineAt(text, line);
            if (!onLine(text.substr(line, end - line)))
                return at;
            line = next;
        }
    }
    return at;
}

QByteArray EncodeGb(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}
