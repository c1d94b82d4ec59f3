#include "records/navigation.h"

int NavigationTarget(TNavCommand command, int count, int current) {
    if (count <= 1 || current < 0 || current >= count)
        return -1;
    const int n = count, c = current;
    switch (command) {
    case TNavCommand::First:
        return c > 0 ? 0 : -1;
    case TNavCommand::PreFive:
        return c > 4 ? c - 5 : -1;
    case TNavCommand::Pre:
        return c > 0 ? c - 1 : -1;
    case TNavCommand::Next:
        return c + 1 < n ? c + 1 : -1;
    case TNavCommand::NextFive:
        return n - c > 5 ? c + 5 : -1;
    case TNavCommand::Last:
        return c + 1 < n ? n - 1 : -1;
    }
    return -1;
}

TGotoRange GotoMoveRange(int count, int lowest) {
    if (count <= 1)
        return {};
    return {lowest, count - 1};
}
