#include "analysis/multipv.h"

#include "engine/engine_option.h"

#include <algorithm>
#include <limits>

namespace {

// The most lines a "MultiPV" spin option takes; 0 for any other line.
int MultiPvMaximum(const QString& line) {
    const std::optional<TEngineOption> option = TEngineOption::Parse(line);
    if (!option || option->Type != TEngineOptionType::Spin ||
        !SameOptionName(option->Name, QStringLiteral("MultiPV")))
        return 0;
    return option->Max > 0 ? static_cast<int>(std::min<qint64>(option->Max, std::numeric_limits<int>::max())) : 0;
}

} // namespace

void TMultiPvOffer::Read(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("option "))) {
            if (const int maximum = MultiPvMaximum(line); maximum > 0)
                FSeen = maximum;
        } else if (line.startsWith(QStringLiteral("uciok"))) {
            FMaximum = FSeen;
            FSeen = 0;
        }
    }
}
