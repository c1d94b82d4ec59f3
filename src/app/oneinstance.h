#pragma once

#include <QString>

// The single-instance guard: one running program per program folder. The lock is an flock on a
// file named from the folder, so the kernel releases it when the process ends, even by a crash.
class OneInstance {
public:
    OneInstance() = default;
    ~OneInstance();
    OneInstance(const OneInstance&) = delete;
    OneInstance& operator=(const OneInstance&) = delete;

    // The key of a program file: its folder, upper-cased, every "/" after the first character
    // turned into "_".
    static QString KeyForProgram(const QString& programFilePath);
    // The lock file for a key, in $XDG_RUNTIME_DIR (or /tmp when unset).
    static QString LockFilePath(const QString& key);

    // Takes the lock for the program file's folder; false when another instance holds it.
    bool Acquire(const QString& programFilePath);

private:
    int FHandle = -1;
};
