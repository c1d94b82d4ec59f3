#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Text of game records at the edge of the program: bytes in, UTF-8 out, and back to GB bytes.

enum class TRecordEncoding { Utf8, Gb18030, Big5 };

// A text's width in GB bytes: one per ASCII character, two per other character.
int GbWidth(std::string_view utf8);

// The lines of a text; CRLF, LF and bare CR all end a line. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or stray bytes).
bool IsValidUtf8(std::string_view bytes);

// Hands the lines of `bytes` in `encoding` to onLine, as UTF-8, until onLine returns false; CRLF,
// LF and bare CR all end a line, a UTF-8 byte-order mark is dropped. Only what is handed over is
// decoded, in blocks that end at a line end. Returns how many bytes were handed over.
size_t ForEachLine(std::string_view bytes, TRecordEncoding encoding,
                   const std::function<bool(std::string_view)>& onLine);

// Bytes in one encoding as UTF-8; a UTF-8 byte-order mark is dropped.
std::string DecodeAs(const QByteArray& bytes, TRecordEncoding encoding);

// The GB bytes that the program writes for a text.
QByteArray EncodeGb(const QString& text);
