#include "book/book_build.h"

#include "book/book_game_reader.h"
#include "book/book_pgn_reader.h"
#include "book/book_schema.h"
#include "book/sqlite_file.h"
#include "position/tcc_position.h"
#include "records/record_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <unordered_set>

namespace {

QStringList SettingsLines(const TBookBuildSettings& s) {
    QStringList lines{
        QCoreApplication::translate("TBookBuild", "提取步数:%1").arg(s.MaxPly),
        QCoreApplication::translate("TBookBuild", "棋谱至少步数:%1").arg(s.MinGameLength),
        s.UnknownIsDraw ? QCoreApplication::translate("TBookBuild", "结果不详的棋谱当和棋处理.")
                        : QCoreApplication::translate("TBookBuild", "过滤掉结果不详的棋谱.")};
    const QString captions[] = {QCoreApplication::translate("TBookBuild", "第1~2步的过滤条件"),
                                QCoreApplication::translate("TBookBuild", "3~10步的过滤条件"),
                                QCoreApplication::translate("TBookBuild", "11步以后的过滤条件")};
    for (size_t band = 0; band < 3; ++band) {
        lines
            << captions[band]
            << QCoreApplication::translate("TBookBuild", "至少出现的盘数:%1")
                   .arg(s.Bands[band].MinGames)
            << QCoreApplication::translate("TBookBuild", "至少赢盘数:%1").arg(s.Bands[band].MinWins)
            << QCoreApplication::translate("TBookBuild", "至少分数(赢2分,和1分，输0分):%1")
                   .arg(s.Bands[band].MinPoints);
    }
    return lines << QString();
}

void WriteLogFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QStringEncoder gb("GB18030");
    file.write(gb.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

} // namespace

QString SettingOutOfRange(const TBookBuildSettings& s) {
    using namespace book_limits;
    const auto check = [](const char* name, int value, TBookSettingRange range) {
        return value >= range.Min && value <= range.Max ? QString()
                                                        : QStringLiteral("%1 %2 (%3..%4)")
                                                              .arg(QLatin1String(name))
                                                              .arg(value)
                                                              .arg(range.Min)
                                                              .arg(range.Max);
    };
    QStringList out{check("max-ply", s.MaxPly, kMaxPly),
                    check("min-length", s.MinGameLength, kMinGameLength)};
    const char* names[3][3] = {{"band1 games", "band1 wins", "band1 points"},
                               {"band2 games", "band2 wins", "band2 points"},
                               {"band3 games", "band3 wins", "band3 points"}};
    for (size_t band = 0; band < 3; ++band) {
        out << check(names[band][0], s.Bands[band].MinGames, kMinGames)
            << check(names[band][1], s.Bands[band].MinWins, kMinWins)
            << check(names[band][2], s.Bands[band].MinPoints, kMinPoints);
    }
    out.removeAll(QString());
    return out.value(0);
}

bool LoadRecordedGame(const QString& path, TccPosition& game, QString& why) {
    const TRecordLoad load = LoadPgnFile(path, game);
    if (load.Ok && load.CutPly == 0)
        return true;
    why = load.CutPly > 0 ? QCoreApplication::translate("TBookBuild", "第%1步: %2")
                                .arg(load.CutPly)
                                .arg(load.CutReason)
          : !load.CutReason.isEmpty() ? load.CutReason
                                      : load.Error;
    return false;
}

QString ElapsedText(qint64 ms) {
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 - hours * 60;
    const qint64 seconds = ms / 1000 - (ms / 60000) * 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

QString SummaryLine(const TBookBuildReport& r) {
    return QCoreApplication::translate(
               "TBookBuild",
               "   %1个pgn文件, 失败%2个, 成功%3个, 忽略%4个.开局库共有%5个局面, %6个着发.")
        .arg(r.Files)
        .arg(r.Failed)
        .arg(r.Files - r.Failed)
        .arg(r.Ignored)
        .arg(r.Positions)
        .arg(r.Moves);
}

QString FewEnabledWarning(const TBookBuildReport& r) {
    if (r.Moves == 0 || (r.Enabled >= 10 && qint64(r.Enabled) * 100 >= r.Moves))
        return {};
    return QCoreApplication::translate("TBookBuild",
                                       "注意: %2个着法中只有%1个达到过滤条件而启用, 引擎很少能用到"
                                       "这个开局库. 可以降低过滤条件后重新制作.")
        .arg(r.Enabled)
        .arg(r.Moves);
}

namespace {

// Reads and counts the games of files into book; true unless cancelled.
bool CountGames(const QStringList& files, const TBookBuildSettings& settings,
                const TBookGameSource& source, TccBook& book, TBookBuildReport& report,
                const std::function<void(const QString&)>& log, const TBookBuildHooks& hooks) {
    TBookGameReader reader(files, source, book.MaxPly);
    std::unordered_set<uint64_t> seen;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TBookGame& game = reader.Next();
        if (!game.Ok) {
            ++report.Failed;
            log(QCoreApplication::translate("TBookBuild", "   失败: %1 (%2)")
                    .arg(QDir::toNativeSeparators(files[i]), game.Why));
        } else {
            const std::optional<int> result = RedResult(game.Result, settings.UnknownIsDraw);
            bool ignored = !result || game.Plies < book.MinGameLength;
            if (!ignored && settings.IgnoreDuplicates)
                ignored = !seen.insert(game.Identity).second;
            if (ignored)
                ++report.Ignored;
            else
                book.AddPlies(game.Counted, game.StartSide, *result);
        }
        if (hooks.Progress)
            hooks.Progress(int(i + 1), int(files.size()));
        if (hooks.Cancelled && hooks.Cancelled())
            return false;
    }
    return true;
}

} // namespace

TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TBookBuildHooks& hooks) {
    return BuildBook(settings, TBookGameSource(ReadBookPgnFile), hooks);
}

TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TGameLoader& loader,
                           const TBookBuildHooks& hooks) {
    return BuildBook(settings, BookGamesOf(loader), hooks);
}

TBookBuildReport BuildBook(const TBookBuildSettings& settings, const TBookGameSource& source,
                           const TBookBuildHooks& hooks) {
    TBookBuildReport report;
    const QString bookPath = settings.BookPath.trimmed();
    const auto log = [&](const QString& line) {
        report.Log << line;
        if (hooks.Log)
            hooks.Log(line);
    };
    const auto cancelled = [&] { return hooks.Cancelled && hooks.Cancelled(); };
    TSqliteFile file;
    bool created = false;
    report.Error = CreateBookFile(bookPath, file, created);
    if (report.Error.isEmpty()) {
        log(QCoreApplication::translate("TBookBuild", "1. 统计pgn棋谱数量..."));
        const QStringList files = ListGameFiles(settings.Folder, QStringLiteral("*.pgn"),
                                                settings.IncludeSubFolders, cancelled);
        report.Cancelled = cancelled();
        report.Files = int(files.size());
        if (files.isEmpty() && !report.Cancelled &&
            file.Exec(book_sql::kCreateStatements[1].toUtf8().constData()) != 0)
            report.Error = file.ErrorText();
        if (!files.isEmpty() && !report.Cancelled) {
            QElapsedTimer timer;
            timer.start();
            TccBook book;
            book.MaxPly = settings.MaxPly;
            book.MinGameLength = settings.MinGameLength;
            book.Bands = settings.Bands;
            log(QCoreApplication::translate("TBookBuild", "   共有%1个棋谱.").arg(files.size()));
            log(QCoreApplication::translate("TBookBuild", "2. 处理pgn棋谱..."));
            report.Cancelled = !CountGames(files, settings, source, book, report, log, hooks);
            if (!report.Cancelled) {
                log(QCoreApplication::translate("TBookBuild", "3. 处理棋谱完毕!保存开局库文件..."));
                report.Error = book.WriteBook(file, hooks.Progress, cancelled);
                report.Cancelled = report.Error.isEmpty() && cancelled();
            }
            if (!report.Cancelled && report.Error.isEmpty()) {
                report.Positions = book.PositionCount;
                report.Moves = book.MoveCount;
                report.Enabled = book.EnabledCount;
                log(QCoreApplication::translate("TBookBuild", "4. 制作开局库完成! 耗时%1.")
                        .arg(ElapsedText(timer.elapsed())));
                log(SummaryLine(report));
            }
        }
    }
    file.Close();
    if (!report.Error.isEmpty() && created) {
        // A book cut short would be taken for a whole one, and its name blocks the next build.
        QFile::remove(bookPath);
        log(QCoreApplication::translate("TBookBuild",
                                        "写开局库文件出错, 制作失败: %1. 未完成的开局库文件已删除.")
                .arg(report.Error));
    } else if (report.Cancelled) {
        QFile::remove(bookPath); // there is no journal, so nothing else is left
    } else if (report.Error.isEmpty() && report.Files > 0) {
        WriteLogFile(bookPath + QStringLiteral(".log"), SettingsLines(settings) + report.Log);
    }
    return report;
}
