#include "records/mxq_reader.h"

#include "position/tcc_position.h"
#include "records/record_text.h"

#include <QString>

namespace {

bool SameIgnoringCase(const std::string& text, std::string_view word) {
    return QString::fromStdString(text).compare(QLatin1String(word.data(), qsizetype(word.size())),
                                                Qt::CaseInsensitive) == 0;
}

// "Red-result-Black"; the result word is from Red's point of view.
void ReadEventLine(const std::string& line, TccPosition& target) {
    const size_t first = line.find('-');
    if (first == std::string::npos)
        return;
    const size_t second = line.find('-', first + 1);
    if (second == std::string::npos)
        return;
    target.m_Red = line.substr(0, first);
    target.m_Black = line.substr(second + 1);
    const std::string word = line.substr(first + 1, second - first - 1);
    target.m_Result = word == "胜" ? "1-0" : word == "和" ? "1/2-1/2" : word == "负" ? "0-1" : "*";
}

} // namespace

std::vector<std::string> TccMxq::Records(const QByteArray& bytes) {
    std::vector<std::string> records;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = static_cast<unsigned char>(bytes[at++]);
        const QByteArray text = bytes.mid(at, length);
        at += length;
        if (!text.isEmpty())
            records.push_back(DecodeAs(text, TRecordEncoding::Gb18030));
    }
    return records;
}

void TccMxq::Read(const QByteArray& bytes, TccPosition& target) {
    const std::vector<std::string> lines = Records(bytes);
    if (lines.size() > 2) {
        target.m_Site = lines[0];
        target.m_Date = lines[1];
        target.m_Event = lines[2];
        ReadEventLine(lines[2], target);
    }
    size_t moves = lines.size(), ends = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (moves == lines.size() && SameIgnoringCase(lines[i], "Moves"))
            moves = i;
        if (ends == lines.size() && SameIgnoringCase(lines[i], "Ends"))
            ends = i;
    }
    if (moves >= ends || ends == lines.size())
        return;
    for (size_t i = moves + 1; i < ends; ++i) {
        THistoryMove entry;
        entry.CoordText = lines[i];
        entry.ChineseText.clear();
        target.m_MoveList.push_back(std::move(entry));
    }
}
