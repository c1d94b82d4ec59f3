#pragma once

#include <QList>

class TccPosition;

// The squares the piece on `from` can move to by the rules, in the position as it stands; empty
// when no piece of the side to move stands there.
QList<int> LegalTargets(const TccPosition& position, int from);
