#include "engine/enginelevel.h"

const QString& TEngineLevel::Describe() {
    switch (Kind) {
    case FixedDepth:
        Description = QString::asprintf("每步%d层 超时%d秒", Depth, TimeOut);
        break;
    case TimePerMove:
        // At least two digits for the seconds ("%0.2d" in the string table).
        Description = QString::asprintf("每步%.2d秒 超时%d秒", MoveTime, TimeOut);
        break;
    case TimePerGame:
        Description = QString::asprintf("包时%d分钟,每步加%d秒,操作时间%d秒 超时%d秒 读秒%d秒",
                                        GameTime, Increment, OperatingTime, TimeOut, Byoyomi);
        break;
    case Undefined:
        Description = QStringLiteral("没定义");
        break;
    default:
        break;
    }
    return Description;
}
