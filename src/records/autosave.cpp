#include "records/autosave.h"

#include "config/tessaly_error.h"
#include "position/tcc_position.h"
#include "records/archive_name.h"
#include "records/move_tree.h"
#include "records/pgn_writer.h"
#include "records/record_loader.h"
#include "records/record_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

TAutoSave::TAutoSave(const QString& filePath) : FPath(filePath) {
    FFile.SetFileName(FPath);
}

QString TAutoSave::DefaultPath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("log/last.pgn"));
}

bool TAutoSave::Exists() const {
    return QFileInfo::exists(FPath);
}

bool TAutoSave::Fail(const QString& error) {
    FLastError = error;
    FInSync = false;
    return false;
}

void TAutoSave::CloseQuietly() {
    if (!FFile.IsOpen())
        return;
    try {
        FFile.Close();
    } catch (const TessalyError&) {
        // Closing only syncs what was already written; the next write reopens.
    }
}

bool TAutoSave::OpenAtEnd() {
    CloseQuietly();
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    if (!FFile.Open(TLogFile::Disposition::OpenAlways))
        return Fail(QCoreApplication::translate("TLogFile", "文件没有打开! (%1)").arg(FPath));
    FFile.SeekToEnd();
    return true;
}

bool TAutoSave::Restore(TccPosition& target, TMoveTree* tree) {
    if (!Exists()) {
        Reset();
        return false;
    }
    TccPosition loaded;
    TMoveTree loadedTree;
    const TRecordLoad load = LoadPgnFile(FPath, loaded, &loadedTree);
    if (!load.Ok) {
        // A file with moves that cannot be loaded is kept aside: it may still be worth reading.
        if (load.MovesRead > 0)
            Archive();
        else
            Reset();
        return false;
    }
    target = loaded;
    Remember(target);
    if (load.CutPly > 0) {
        // Moves appended after the ones kept would follow the unreadable rest in the file.
        Archive();
        Rewrite(target, loadedTree);
    }
    if (tree)
        *tree = std::move(loadedTree);
    if (load.CutPly > 0)
        return true;
    FInSync = OpenAtEnd();
    FMovesInFile = target.LastIndex();
    return true;
}

void TAutoSave::Remember(const TccPosition& position) {
    FHoldsGame = position.LastIndex() > 0 || position.GetFenAt(0) != TccPosition::kStartFen;
    FRed = position.m_Red;
    FBlack = position.m_Black;
}

void TAutoSave::LearnFromFile() {
    TccPosition game;
    const TRecordLoad load = LoadPgnFile(FPath, game);
    // Moves that cannot be loaded may still be worth reading.
    FHoldsGame = load.Ok || load.MovesRead > 0;
    if (load.Ok) {
        FRed = game.m_Red;
        FBlack = game.m_Black;
    }
}

bool TAutoSave::Reset() {
    CloseQuietly();
    FInSync = false;
    FHoldsGame = false;
    FRed.clear();
    FBlack.clear();
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    if (!FFile.Open(TLogFile::Disposition::CreateAlways))
        return Fail(QCoreApplication::translate("TLogFile", "文件没有打开! (%1)").arg(FPath));
    return true;
}

bool TAutoSave::Archive() {
    const QFileInfo info(FPath);
    const bool hasBytes = info.exists() && info.size() > 0;
    if (hasBytes && !FHoldsGame)
        LearnFromFile();
    if (!hasBytes || !HoldsGame())
        return Reset();
    CloseQuietly();
    // One rename: at any moment the game is either in last.pgn or in its archive.
    const QString archive = MoveAsideUnique(FPath, info.absolutePath(),
                                            ArchiveBaseName(info.lastModified(), FRed, FBlack));
    if (archive.isEmpty()) {
        OpenAtEnd();
        return Fail(
            QStringLiteral("%1: cannot archive the game in %2").arg(FPath, info.absolutePath()));
    }
    FLastArchive = archive;
    return Reset();
}

bool TAutoSave::Append(const TccPosition& position) {
    const int index = position.m_CurIndex;
    if (!FInSync || !FFile.IsOpen() || index != FMovesInFile + 1 || index <= 1)
        return Rewrite(position);
    // A line cut short (disk full, file-size limit) is replaced by the next whole rewrite.
    if (!FFile.Write(
            EncodeGb(QString::fromStdString(position.m_MoveList[size_t(index)].ChineseText))))
        return Fail(QStringLiteral("%1: %2").arg(FPath, QString::fromLocal8Bit(strerror(errno))));
    try {
        FFile.Flush();
    } catch (const TessalyError& error) {
        return Fail(error.Message());
    }
    FMovesInFile = index;
    FHoldsGame = true;
    return true;
}

bool TAutoSave::Rewrite(const TccPosition& position) {
    return RewriteBytes(position, PgnBytes(position, TPgnLayout::AutoSave));
}

bool TAutoSave::Rewrite(const TccPosition& position, const TMoveTree& tree) {
    return RewriteBytes(position, PgnBytes(position, tree, TPgnLayout::AutoSave));
}

bool TAutoSave::RewriteBytes(const TccPosition& position, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    const QString error = WriteWholeFile(FPath, bytes);
    if (!error.isEmpty())
        return Fail(error);
    Remember(position);
    // The old handle points to the file that was replaced.
    FInSync = OpenAtEnd();
    FMovesInFile = position.LastIndex();
    return FInSync;
}
