#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One link scheme: how to find an outside program's window, read its board and click into it.
struct TConnConfig {
    QString proj_name;
    QString title; // title keywords separated by ";"
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t formx = 0;
    std::int32_t formy = 0;
    std::int32_t mask_radius = 0;
    std::int32_t square_width = 0;
    // rk ra rb rn rr rc rp bk ba bb bn br bc bp: link piece codes 1 to 14; the low 32 bits count.
    std::array<std::int64_t, 14> signatures{};

    bool operator==(const TConnConfig&) const = default;
};

// The title keywords of a scheme, empty pieces skipped, blanks inside a piece kept.
QStringList SplitTitleKeywords(const QString& title);
