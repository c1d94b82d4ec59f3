#pragma once

#include <QCoreApplication>
#include <QString>

// The user's messages of the game records, as the program's string table has them.
namespace records_msg {

inline QString InvalidFen(const QString& text) { // 913
    return QCoreApplication::translate("records_msg", "无效的FEN串: %1").arg(text);
}
inline QString InvalidPgn(const QString& file) { // 914
    return QCoreApplication::translate("records_msg",
                                       "文件(%1)不是有效的pgn文件,或者着法列表为空。")
        .arg(file);
}
inline QString InvalidMxq(const QString& file) { // 915
    return QCoreApplication::translate("records_msg",
                                       "文件(%1)不是有效的mxq文件,或者着法列表为空。")
        .arg(file);
}
inline QString InvalidGameList() { // 916
    return QCoreApplication::translate("records_msg", "棋谱格式不正确");
}

inline QString RecordTooLarge(const QString& file, qint64 size, qint64 limit) {
    return QCoreApplication::translate("records_msg",
                                       "文件(%1)有%2 MB,太大了:棋谱文件不能超过%3 MB。")
        .arg(file)
        .arg(double(size) / (1024 * 1024), 0, 'f', 1)
        .arg(limit / (1024 * 1024));
}
// A record opened only up to a move that could not be played; the file is left as it is.
inline QString CutUnreadable(const QString& file, int kept, int ply, const QString& move) {
    return QCoreApplication::translate(
               "records_msg",
               "棋谱(%1)只读入了%2步着法:第%3步\"%4\"无法识别,以后的着法没有读入。文件没有改动。")
        .arg(file)
        .arg(kept)
        .arg(ply)
        .arg(move);
}
inline QString CutIllegal(const QString& file, int kept, int ply, const QString& move) {
    return QCoreApplication::translate(
               "records_msg",
               "棋谱(%1)只读入了%2步着法:第%3步\"%4\"不合规则,以后的着法没有读入。文件没有改动。")
        .arg(file)
        .arg(kept)
        .arg(ply)
        .arg(move);
}
inline QString CutTooLong(const QString& file, int kept) {
    return QCoreApplication::translate("records_msg",
                                       "棋谱(%1)太长,只读入了前%2步着法。文件没有改动。")
        .arg(file)
        .arg(kept);
}

} // namespace records_msg
