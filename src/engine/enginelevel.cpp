#include "engine/enginelevel.h"

const QString& TEngineLevel::Describe() {
    switch (Kind) {
    case FixedDepth:
        Description = tr("每步%1层 超时%2秒").arg(Depth).arg(TimeOut);
        break;
    case TimePerMove:
        // At least two digits for the seconds ("%0.2d" in the string table).
        Description = tr("每步%1秒 超时%2秒").arg(MoveTime, 2, 10, QLatin1Char('0')).arg(TimeOut);
        break;
    case TimePerGame:
        Description = tr("包时%1分钟,每步加%2秒,操作时间%3秒 超时%4秒 读秒%5秒")
                          .arg(GameTime)
                          .arg(Increment)
                          .arg(OperatingTime)
                          .arg(TimeOut)
                          .arg(Byoyomi);
        break;
    case Undefined:
        Description = tr("没定义");
        break;
    default:
        break;
    }
    return Description;
}
