#pragma once

#include <QByteArray>
#include <string>
#include <vector>

class TccPosition;

// Records of the MXQ format: a sequence of texts, each one length byte and that many GB bytes.
struct TccMxq {
    // The texts of the records, in file order, empty ones skipped, as UTF-8. A last record cut
    // short by the end of the file keeps the bytes that are there.
    static std::vector<std::string> Records(const QByteArray& bytes);
    // Fills the target's header fields and appends one history entry per move record, carrying
    // only its grid-form text in CoordText. The target holds the standard start position.
    static void Read(const QByteArray& bytes, TccPosition& target);
};
