#pragma once

#include <QByteArray>

// The three move sounds as complete wave files (16-bit mono PCM): 0 a move, 1 a capture,
// 2 a check.
QByteArray SoundFile(int index);
