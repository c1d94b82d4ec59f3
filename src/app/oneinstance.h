#pragma once

#include <QCoreApplication>
#include <QString>

// The single-instance guard: one running program per program folder. The lock is an flock on a
// file named from the folder, so the kernel releases it when the process ends, even by a crash.
class OneInstance {
    Q_DECLARE_TR_FUNCTIONS(OneInstance)

public:
    enum class TResult {
        Acquired,       // this is the only instance of the folder
        SecondInstance, // another instance holds the lock, or its lock file is not ours
        Failed,         // the lock could not be taken for another reason; see Error()
    };

    OneInstance() = default;
    ~OneInstance();
    OneInstance(const OneInstance&) = delete;
    OneInstance& operator=(const OneInstance&) = delete;

    // The key of a program file: its folder, upper-cased, every "/" after the first character
    // turned into "_".
    static QString KeyForProgram(const QString& programFilePath);
    // The key of a folder in use: the same as for a program file inside it.
    static QString KeyForFolder(const QString& folder);
    // The folder that holds the lock and its socket: $XDG_RUNTIME_DIR, or /tmp when unset.
    static QString RuntimeFolder();
    // The lock file for a key. Its name stays within the 255 bytes a file name may have.
    static QString LockFilePath(const QString& key);

    // Takes the lock for the program file's folder.
    TResult Acquire(const QString& programFilePath);
    // Takes the lock of a key.
    TResult AcquireKey(const QString& key);
    // Why the last Acquire failed, for the user.
    const QString& Error() const { return FError; }

private:
    int FHandle = -1;
    QString FError;
};
