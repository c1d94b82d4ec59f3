#include "analysis/debug_filter.h"

#include "position/tcc_position.h"

namespace {

bool IsInfo(const QString& line) {
    return line.startsWith(QStringLiteral("info "));
}

} // namespace

QStringList TDebugFilter::EngineLines(const QStringList& lines) const {
    if (!Show)
        return {};
    if (!NoInfo && !OnlyInfoWithPv)
        return lines;
    QStringList kept;
    for (const QString& line : lines) {
        if (!IsInfo(line) || (!NoInfo && line.contains(QStringLiteral(" pv "))))
            kept.append(line);
    }
    return kept;
}

QStringList TDebugFilter::SentLine(const QString& line) const {
    if (!Show || !ShowDebugInfo)
        return {};
    return {QStringLiteral("[GUI]") + line};
}

QStringList TDebugFilter::Note(const QString& text) const {
    if (!Show || !ShowDebugInfo)
        return {};
    return {QStringLiteral("[DEBUG]") + text};
}

std::optional<QString> ScorePosition(int thinkState, const TccPosition& position) {
    if (thinkState != 0)
        return std::nullopt;
    return QString::fromStdString(position.GetFenAt(position.m_CurIndex));
}
