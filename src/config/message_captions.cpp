#include "config/message_captions.h"

#include <QCoreApplication>

QString MessageCaption() {
    return QCoreApplication::translate("Tessaly", "提示信息");
}

QString ErrorCaption() {
    return QCoreApplication::translate("Tessaly", "错误信息");
}
