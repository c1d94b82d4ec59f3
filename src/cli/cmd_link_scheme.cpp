#include "cli_link.h"
#include "cmd_link.h"
#include "link/board_finder.h"
#include "link/calibration.h"
#include "link/conn_table.h"
#include "link/fingerprint.h"
#include "link/window_finder.h"

#include <QTextStream>
#include <algorithm>

const char* const kLinkSchemeUsage =
    "link-scheme --title KEYWORDS --name NAME [--point X,Y] [--radius R]\n"
    "       calibrate a link scheme on the outside window showing the start position, red at\n"
    "       either side, and store it in connect.bin; X,Y: the top-left intersection in its\n"
    "       board window, found on the board when not given";

namespace {

// A scheme made here samples a square half a pitch wide (at least 8 x 8) unless told otherwise:
// inside a piece however large the board, large enough to tell the pieces apart.

bool ParsePoint(const QString& text, QPoint& point) {
    const QStringList parts = text.split(QLatin1Char(','));
    bool okX = false, okY = false;
    if (parts.size() == 2)
        point = QPoint(parts[0].trimmed().toInt(&okX), parts[1].trimmed().toInt(&okY));
    return okX && okY;
}

// The codes read with the new scheme, one row of letters per board row as drawn, "." empty.
void PrintGrid(QTextStream& out, const TLinkCodes& codes) {
    static const char kLetters[] = ".KABNRCPkabnrcp";
    for (int row = 0; row < 10; ++row) {
        QString line;
        for (int column = 0; column < 9; ++column)
            line += QLatin1Char(kLetters[codes[std::size_t(row * 9 + column)]]);
        out << line << "\n";
    }
}

} // namespace

int CmdLinkScheme(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = arguments;
    QString title, name, pointText, radiusText;
    QPoint point;
    bool radiusOk = false;
    const bool parsed = TakeOption(args, QStringLiteral("--title"), title) &&
                        TakeOption(args, QStringLiteral("--name"), name) &&
                        TakeOption(args, QStringLiteral("--point"), pointText) &&
                        TakeOption(args, QStringLiteral("--radius"), radiusText);
    const bool radiusGiven = !radiusText.isEmpty();
    const int radius = radiusGiven ? radiusText.toInt(&radiusOk) : 1;
    radiusOk = radiusOk || !radiusGiven;
    if (!parsed || !args.isEmpty() || (!pointText.isEmpty() && !ParsePoint(pointText, point)) ||
        !radiusOk || radius < 1) {
        err << "usage: tessaly-cli " << kLinkSchemeUsage << "\n";
        return 2;
    }
    // The editor's own checks, with its messages.
    if (name.trimmed().isEmpty()) {
        err << "方案名称不能为空！\n";
        return 2;
    }
    if (title.trimmed().isEmpty()) {
        err << "窗口标题关键字不能为空！\n";
        return 2;
    }

    TCliLinkDesk desk;
    if (!desk.Open(err))
        return 1;
    TConnTable table(desk.Data->LinkConnectionName());
    const std::optional<bool> exists = table.Exists(name.trimmed());
    if (!exists) {
        err << table.LastError() << "\n";
        return 1;
    }
    if (*exists) {
        err << "方案名称重复!\n";
        return 1;
    }

    TConnConfig config;
    config.proj_name = name.trimmed();
    config.title = title.trimmed();
    config.mask_radius = radius;
    const TLinkWindow top = FindLinkWindow(desk.Screen, config);
    const std::optional<QRect> topRect = desk.Screen.WindowRect(top);
    if (top == 0 || !topRect) {
        err << QStringLiteral("没找到标题包含 <%1> 的窗口.").arg(config.title) << "\n";
        return 1;
    }
    // The board window is the one under the middle of the outside window.
    const TLinkWindow board = desk.Screen.WindowAt(topRect->center());
    int pitch = 0; // measured from the point when it is given
    if (board != 0 && pointText.isEmpty()) {
        const std::optional<TFoundBoard> found = FindStartBoard(desk.Screen, board);
        if (!found) {
            err << "no board found: the window must show the start position\n";
            return 1;
        }
        point = found->Point;
        pitch = found->Pitch;
        out << "board found at " << point.x() << "," << point.y() << " pitch " << pitch << "\n";
    }
    if (board != 0 && pitch == 0)
        pitch = MeasurePitch(desk.Screen, board, point).value_or(0);
    if (!radiusGiven)
        config.mask_radius = std::max(pitch / 4, 4);
    QString why = QStringLiteral("no board window there");
    if (board == 0 || pitch == 0 ||
        !CalibrateGrid(desk.Screen, board, point, pitch, config, &why)) {
        if (board != 0 && pitch == 0)
            why = QStringLiteral("no repeat of the rook found to its right");
        err << "no board found at " << point.x() << "," << point.y() << ": " << why << "\n";
        return 1;
    }
    if (!table.Insert(config)) {
        err << table.LastError() << "\n";
        return 1;
    }
    out << "scheme " << config.proj_name << ": x=" << config.x << " y=" << config.y
        << " square_width=" << config.square_width << " mask_radius=" << config.mask_radius
        << " formx=" << config.formx << " formy=" << config.formy << "\n";
    if (const std::optional<TLinkCodes> codes = ReadCodes(desk.Screen, board, config))
        PrintGrid(out, *codes);
    return 0;
}
