#include "records/mxq_reader.h"

#include "position/notation.h"
#include "position/tcc_position.h"
#include "records/pgn_reader.h"
#include "records/record_text.h"

#include <string_view>

namespace {

bool SameIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        char w = word[i];
        if (w >= 'a' && w <= 'z')
            w = char(w - 'a' + 'A');
        if (c != w)
            return false;
    }
    return true;
}

// Calls onRecord(bytes) for each non-empty record in file order until it returns false.
template <class OnRecord> void ForEachRecord(const QByteArray& bytes, OnRecord&& onRecord) {
    const std::string_view all(bytes.constData(), size_t(bytes.size()));
    size_t at = 0;
    while (at < all.size()) {
        const size_t length = static_cast<unsigned char>(all[at++]);
        const std::string_view text = all.substr(at, length);
        at += text.size();
        if (!text.empty() && !onRecord(text))
            return;
    }
}

std::string Decoded(std::string_view text) {
    return DecodeAs(QByteArray(text.data(), qsizetype(text.size())), TRecordEncoding::Gb18030);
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

bool TccMxq::PlayMove(std::string_view text, TccPosition& target) {
    ++m_MovesRead;
    const int move = GridToMove(text);
    if (target.LastIndex() >= TccPgn::kMaxPlies)
        m_TooLong = true;
    else if (move != 0 && target.RecordMove(move))
        return true;
    m_CutText = Decoded(text);
    m_CutIllegal = move != 0 && !m_TooLong;
    return false;
}

std::vector<std::string> TccMxq::Records(const QByteArray& bytes) {
    std::vector<std::string> records;
    ForEachRecord(bytes, [&](std::string_view text) {
        records.push_back(Decoded(text));
        return true;
    });
    return records;
}

void TccMxq::Read(const QByteArray& bytes, TccPosition& target) {
    std::string_view header[3];
    int index = 0;
    // Where the list stands: before "Moves", inside it, or over ("Ends" met, before or after).
    enum class TList { Before, Inside, Over } list = TList::Before;
    bool ended = false, playing = true;
    ForEachRecord(bytes, [&](std::string_view text) {
        if (index < 3)
            header[index] = text;
        ++index;
        if (list == TList::Before) {
            if (SameIgnoringCase(text, "Moves"))
                list = TList::Inside;
            else if (SameIgnoringCase(text, "Ends"))
                list = TList::Over; // "Ends" before "Moves": no move list at all
        } else if (list == TList::Inside && SameIgnoringCase(text, "Ends")) {
            list = TList::Over;
            ended = true;
        } else if (list == TList::Inside && playing) {
            playing = PlayMove(text, target);
        }
        // Past the list only the header records are still wanted.
        return list != TList::Over || index < 3;
    });
    if (index > 2) {
        target.m_Site = Decoded(header[0]);
        target.m_Date = Decoded(header[1]);
        target.m_Event = Decoded(header[2]);
        ReadEventLine(target.m_Event, target);
    }
    if (!ended) {
        // Moves without their end mark are no move list.
        target.GoTo(0);
        target.m_MoveList.resize(1);
        m_MovesRead = 0;
        m_CutText.clear();
        m_CutIllegal = m_TooLong = false;
    }
}
