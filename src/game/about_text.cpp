#include "game/about_text.h"

#include <QCoreApplication>
#include <QStringList>

QString AboutText() {
    return QStringList{
        QStringLiteral("Tessaly %1").arg(QStringLiteral(TESSALY_VERSION)),
        QCoreApplication::translate("AboutText", "Linux 上的象棋界面程序"),
        QString(),
        QCoreApplication::translate("AboutText",
                                    "本程序是自由软件: 你可以依照自由软件基金会发布的 GNU "
                                    "通用公共许可证第 3 版或 (由你选择) 任何更新的版本再发布"
                                    "和修改它。本程序不提供任何担保。"),
        QStringLiteral("SPDX-License-Identifier: GPL-3.0-or-later"),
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
