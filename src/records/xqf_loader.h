#pragma once

#include "records/record_loader.h"

#include <QByteArray>
#include <QString>

class TccPosition;
class TMoveTree;

// Whether the bytes begin like an XQF record (its signature and a known version).
bool LooksLikeXqf(const QByteArray& firstBytes);

// Loads an XQF record into `target` like the other formats (start position, header fields, the
// main line, the current entry on its last move) and its whole move tree into `tree` when given.
// A file that is no XQF record, is damaged or cut short, starts from no playable position, or
// holds no move from the usual start, is refused with a message; `target` and `tree` are then
// left as they were. The first line that broke is told in the cut fields, the main line's first.
TRecordLoad LoadXqfBytes(const QByteArray& bytes, const QString& fileName, TccPosition& target,
                         TMoveTree* tree = nullptr);
TRecordLoad LoadXqfFile(const QString& path, TccPosition& target, TMoveTree* tree = nullptr);
