#include "engine/enginelevel.h"

namespace {

// The forced-move limit, said only when one is set; a fixed depth without one says it has none.
QString TimeOutText(const TEngineLevel& level) {
    if (level.TimeOut > 0)
        return TEngineLevel::tr("，最多 %1 秒出着").arg(level.TimeOut);
    return level.Kind == TEngineLevel::FixedDepth ? TEngineLevel::tr("，不限时") : QString();
}

} // namespace

const QString& TEngineLevel::Describe() {
    switch (Kind) {
    case FixedDepth:
        Description = tr("每步搜索 %1 层").arg(Depth) + TimeOutText(*this);
        break;
    case TimePerMove:
        Description = tr("每步 %1 秒").arg(MoveTime) + TimeOutText(*this);
        break;
    case TimePerGame:
        Description = tr("包时 %1 分钟，每步加 %2 秒").arg(GameTime).arg(Increment);
        if (OperatingTime > 0)
            Description += tr("，操作时间 %1 秒").arg(OperatingTime);
        Description += tr("，读秒 %1 秒").arg(Byoyomi) + TimeOutText(*this);
        break;
    case Undefined:
        Description = tr("没定义");
        break;
    default:
        break;
    }
    return Description;
}
