#include "records/qipuinfo.h"

#include "position/tcc_position.h"

#include <array>
#include <utility>

namespace {

// The header field of each text, in one table so that reading and writing cannot drift apart.
using TField = std::pair<QString TQipuInfo::*, std::string TccPosition::*>;
constexpr std::array<TField, 8> kFields{{
    {&TQipuInfo::Event, &TccPosition::m_Event},
    {&TQipuInfo::Date, &TccPosition::m_Date},
    {&TQipuInfo::Round, &TccPosition::m_Round},
    {&TQipuInfo::Site, &TccPosition::m_Site},
    {&TQipuInfo::Red, &TccPosition::m_Red},
    {&TQipuInfo::RedTeam, &TccPosition::m_RedTeam},
    {&TQipuInfo::Black, &TccPosition::m_Black},
    {&TQipuInfo::BlackTeam, &TccPosition::m_BlackTeam},
}};

} // namespace

TQipuInfo::TResult TQipuInfo::ResultOf(const std::string& text) {
    if (text == "1-0")
        return TResult::Win;
    if (text == "0-1")
        return TResult::Lost;
    if (text == "1/2-1/2")
        return TResult::Draw;
    return TResult::Unknown;
}

const char* TQipuInfo::ResultText(TResult result) {
    switch (result) {
    case TResult::Win:
        return "1-0";
    case TResult::Draw:
        return "1/2-1/2";
    case TResult::Lost:
        return "0-1";
    case TResult::Unknown:
        break;
    }
    return "*";
}

TQipuInfo TQipuInfo::FromPosition(const TccPosition& position) {
    TQipuInfo info;
    for (const auto& [text, field] : kFields)
        info.*text = QString::fromStdString(position.*field);
    info.Result = ResultOf(position.m_Result);
    return info;
}

void TQipuInfo::ApplyTo(TccPosition& position) const {
    for (const auto& [text, field] : kFields)
        position.*field = (this->*text).trimmed().toStdString();
    position.m_Result = ResultText(Result);
}
