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

QByteArray EncodeGb(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}
