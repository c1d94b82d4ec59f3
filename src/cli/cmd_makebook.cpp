#include "cmd_makebook.h"

#include "book/book_build.h"

#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

const char* const kMakeBookUsage =
    "makebook FOLDER OUT.obk [--no-subdirs] [--max-ply N] [--min-length N]\n"
    "       [--unknown-draw] [--keep-duplicates] [--band1 G,W,P] [--band2 G,W,P] [--band3 G,W,P]\n"
    "       build an opening book from the *.pgn records of FOLDER (defaults: sub-folders\n"
    "       included, max-ply 50, min-length 50, unknown results ignored, duplicates ignored,\n"
    "       bands: plies 1-2 50,30,100, plies 3-10 5,3,8, ply 11 on 3,2,5 as the least\n"
    "       games, wins and points of an enabled move)";

namespace {

std::optional<int> Number(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<TBookBand> Band(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    const auto games = Number(parts[0]), wins = Number(parts[1]), points = Number(parts[2]);
    if (!games || !wins || !points)
        return std::nullopt;
    return TBookBand{*games, *wins, *points};
}

// The settings from the arguments, or the reason they are refused.
std::optional<TBookBuildSettings> ParseSettings(const QStringList& args, QString& error) {
    TBookBuildSettings settings;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (arg == u"--no-subdirs") {
            settings.IncludeSubFolders = false;
        } else if (arg == u"--unknown-draw") {
            settings.UnknownIsDraw = true;
        } else if (arg == u"--keep-duplicates") {
            settings.IgnoreDuplicates = false;
        } else if (arg == u"--max-ply" || arg == u"--min-length") {
            const std::optional<QString> text = value();
            const std::optional<int> number = text ? Number(*text) : std::nullopt;
            if (!number) {
                error = arg + QStringLiteral(" needs a number");
                return std::nullopt;
            }
            (arg == u"--max-ply" ? settings.MaxPly : settings.MinGameLength) = *number;
        } else if (arg == u"--band1" || arg == u"--band2" || arg == u"--band3") {
            const std::optional<QString> text = value();
            const std::optional<TBookBand> band = text ? Band(*text) : std::nullopt;
            if (!band) {
                error = arg + QStringLiteral(" needs GAMES,WINS,POINTS");
                return std::nullopt;
            }
            settings.Bands[size_t(arg.back().digitValue() - 1)] = *band;
        } else if (arg.startsWith(u"--")) {
            error = QStringLiteral("unknown option ") + arg;
            return std::nullopt;
        } else {
            positional << arg;
        }
    }
    if (positional.size() != 2) {
        error = QStringLiteral("needs FOLDER and OUT.obk");
        return std::nullopt;
    }
    settings.Folder = positional[0];
    settings.BookPath = positional[1];
    if (const QString out = SettingOutOfRange(settings); !out.isEmpty()) {
        error = QStringLiteral("out of range: ") + out;
        return std::nullopt;
    }
    return settings;
}

// A one-line bar redrawn in place; only on a terminal.
class TProgressBar {
public:
    explicit TProgressBar(bool shown) : FShown(shown) {}
    void Show(int done, int total) {
        if (!FShown || total <= 0)
            return;
        constexpr int width = 40;
        const int filled = int(qint64(done) * width / total);
        std::fprintf(stdout, "\r[%s%s] %d/%d", std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(width - filled), ' ').c_str(), done, total);
        std::fflush(stdout);
        FDrawn = true;
    }
    // Clears the bar so that a line can be printed in its place.
    void Clear() {
        if (!FDrawn)
            return;
        std::fprintf(stdout, "\r\033[K");
        FDrawn = false;
    }

private:
    bool FShown;
    bool FDrawn = false;
};

// The signal that asked the build to stop, or 0. The build sees it between games and rows and
// removes the book file it began.
std::atomic<int> gStopSignal{0};

void StopBuild(int signal) {
    gStopSignal = signal;
}

// Catches Ctrl-C and termination while the build runs, and restores what was there after.
class TStopSignals {
public:
    TStopSignals() {
        struct sigaction action {};
        action.sa_handler = StopBuild;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &FOldInt);
        sigaction(SIGTERM, &action, &FOldTerm);
    }
    ~TStopSignals() {
        sigaction(SIGINT, &FOldInt, nullptr);
        sigaction(SIGTERM, &FOldTerm, nullptr);
    }

private:
    struct sigaction FOldInt = {};
    struct sigaction FOldTerm = {};
};

} // namespace

int CmdMakeBook(const QStringList& args) {
    QString error;
    const std::optional<TBookBuildSettings> settings = ParseSettings(args, error);
    if (!settings) {
        QTextStream(stderr) << "tessaly-cli makebook: " << error << "\nusage: tessaly-cli "
                            << kMakeBookUsage << "\n";
        return 2;
    }
    TProgressBar bar(isatty(fileno(stdout)) == 1);
    TBookBuildHooks hooks;
    hooks.Log = [&bar](const QString& line) {
        bar.Clear();
        std::fprintf(stdout, "%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    };
    hooks.Progress = [&bar, last = -1](int done, int total) mutable {
        const int step = int(qint64(done) * 1000 / std::max(total, 1));
        if (step != last || done == total) {
            last = step;
            bar.Show(done, total);
        }
    };
    hooks.Cancelled = [] { return gStopSignal != 0; };
    const TStopSignals stopSignals;
    const TBookBuildReport report = BuildBook(*settings, hooks);
    bar.Clear();
    if (report.Cancelled) {
        QTextStream(stderr) << "tessaly-cli makebook: stopped by a signal; " << settings->BookPath
                            << " removed\n";
        return 128 + gStopSignal;
    }
    if (!report.Error.isEmpty()) {
        QTextStream(stderr) << "tessaly-cli makebook: " << report.Error << "\n";
        return 1;
    }
    return 0;
}
