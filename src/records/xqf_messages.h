#pragma once

#include <QCoreApplication>
#include <QString>

// The user's messages of XQF records, worded like the other record formats' messages.
namespace records_msg {

inline QString InvalidXqf(const QString& file) {
    return QCoreApplication::translate("records_msg",
                                       "文件(%1)不是有效的xqf文件,或者着法列表为空。")
        .arg(file);
}
inline QString DamagedXqf(const QString& file) {
    return QCoreApplication::translate("records_msg", "文件(%1)是损坏或不完整的xqf文件,没有读入。")
        .arg(file);
}
inline QString UnplayableXqf(const QString& file) {
    return QCoreApplication::translate("records_msg", "文件(%1)的开始局面不是有效的局面,没有读入。")
        .arg(file);
}

} // namespace records_msg
