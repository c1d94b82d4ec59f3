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

} // namespace records_msg
