#pragma once

// How the engine process is scheduled: the three classes the settings offer, as nice values.
enum class TEnginePriority { Idle, BelowNormal, Normal };

// The dialect the engine speaks. Auto decides from the engine's answer to "uci".
enum class TEngineProtocol { Auto, Native, Uci, Fairy };

// Nice value given to the engine process for each priority class.
constexpr int NiceValue(TEnginePriority priority) {
    switch (priority) {
    case TEnginePriority::Normal:
        return 0;
    case TEnginePriority::BelowNormal:
        return 10;
    case TEnginePriority::Idle:
        break;
    }
    return 19;
}
