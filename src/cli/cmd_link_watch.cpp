#include "cli_link.h"
#include "cmd_link.h"
#include "game/tick_source.h"
#include "link/conn_table.h"
#include "link/connector.h"
#include "link/window_finder.h"
#include "position/board.h"
#include "position/notation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <limits>

const char* const kLinkWatchUsage =
    "link-watch --scheme NAME [--seconds N] [--side red|black] [--interval MS]\n"
    "       follow the outside board of a scheme and print \"new FEN\" per game and\n"
    "       \"move h2e2 FEN\" per move seen, until the window closes or N seconds have passed";

namespace {

constexpr int kDefaultInterval = 100;

std::optional<TConnConfig> FindScheme(TConnTable& table, const QString& name, QTextStream& err) {
    const std::optional<QList<TConnConfig>> schemes = table.ReadAll();
    if (!schemes) {
        err << table.LastError() << "\n";
        return std::nullopt;
    }
    for (const TConnConfig& scheme : *schemes) {
        if (scheme.proj_name == name)
            return scheme;
    }
    err << "no link scheme named " << name << "\n";
    return std::nullopt;
}

} // namespace

int CmdLinkWatch(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = arguments;
    QString name, secondsText = QStringLiteral("0"), sideText,
                  intervalText = QString::number(kDefaultInterval);
    bool secondsOk = false, intervalOk = false;
    const bool parsed = TakeOption(args, QStringLiteral("--scheme"), name) &&
                        TakeOption(args, QStringLiteral("--seconds"), secondsText) &&
                        TakeOption(args, QStringLiteral("--side"), sideText) &&
                        TakeOption(args, QStringLiteral("--interval"), intervalText);
    const int seconds = secondsText.toInt(&secondsOk);
    const int interval = intervalText.toInt(&intervalOk);
    const bool sideOk = sideText.isEmpty() || sideText == u"red" || sideText == u"black";
    // The time is given to a timer in milliseconds, an int.
    constexpr int kMostSeconds = std::numeric_limits<int>::max() / 1000;
    if (!parsed || !args.isEmpty() || name.isEmpty() || !secondsOk || seconds < 0 ||
        seconds > kMostSeconds || !intervalOk ||
        interval < 10 || !sideOk) {
        err << "usage: tessaly-cli " << kLinkWatchUsage << "\n";
        return 2;
    }
    const int firstSide = sideText.isEmpty() ? -1 : sideText == u"black" ? 1 : 0;

    TCliLinkDesk desk;
    if (!desk.Open(err))
        return 1;
    TConnTable table(desk.Data->LinkConnectionName());
    const std::optional<TConnConfig> scheme = FindScheme(table, name, err);
    if (!scheme)
        return 1;
    const TLinkWindow window = FindLinkWindow(desk.Screen, *scheme);
    if (window == 0) {
        err << QStringLiteral("没找到标题包含 <%1> 的窗口.").arg(scheme->title) << "\n";
        return 1;
    }

    TElapsedTickSource ticks;
    TConnector connector(desk.Screen, desk.Input, ticks);
    connector.SetConfig(&*scheme);
    connector.SetScanInterval(interval);
    QEventLoop loop;
    const auto fen = [&connector] { return QString::fromStdString(connector.Position().GetFen()); };
    QObject::connect(&connector, &TConnector::NewGame, [&] {
        out << "new " << fen() << "\n";
        out.flush();
    });
    QObject::connect(&connector, &TConnector::GameEnded, [&] {
        out << "end\n";
        out.flush();
    });
    QObject::connect(&connector, &TConnector::MoveSeen, [&](int from, int to, int) {
        out << "move " << QString::fromStdString(MoveToCoord(tcc::MoveCode(from, to))) << " "
            << fen() << "\n";
        out.flush();
    });
    QObject::connect(&connector, &TConnector::Failed, [&](const QString& message) {
        err << message << "\n";
        err.flush();
    });
    QObject::connect(&connector, &TConnector::Disconnected, [&] {
        out << "disconnected\n";
        out.flush();
        loop.quit();
    });
    if (seconds > 0) {
        QTimer::singleShot(seconds * 1000, &loop, [&] {
            out << "time up\n";
            connector.Disconnect();
        });
    }
    if (!connector.Connect(window, firstSide)) {
        err << "cannot link to the window of " << scheme->proj_name << "\n";
        return 1;
    }
    if (connector.IsConnected())
        loop.exec();
    return 0;
}
