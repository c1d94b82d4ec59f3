#include "game/about_text.h"

#include <QCoreApplication>
#include <QStringList>

QString AboutText() {
    return QStringList{
        QStringLiteral("Tessaly %1").arg(QStringLiteral(TESSALY_VERSION)),
        QCoreApplication::translate("AboutText", "Linux 上的象棋界面程序"),
        QString(),
        // The program's own licence is not chosen yet; the shipped data's licence is given.
        QCoreApplication::translate(
            "AboutText", "许可: 程序尚未声明发行许可证; 随附的开局库数据依 CC BY 4.0 许可使用。"),
        QString(),
        QCoreApplication::translate("AboutText",
                                    "开局库 op_book.obk 由 Chinese Chess Practical Dataset "
                                    "(CCPD) 中的 7,729 局赛事对局制作:"),
        QStringLiteral("Yu-Han Tseng and Bo-Nian Chen (2026). "
                       "Chinese Chess Practical Dataset (CCPD)."),
        QStringLiteral("Copyright (c) 2026 Yu-Han Tseng, CC BY 4.0 "
                       "(https://creativecommons.org/licenses/by/4.0/)."),
    }
        .join(u'\n');
}
