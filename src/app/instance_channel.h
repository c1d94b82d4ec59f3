#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// A local socket beside the single-instance lock through which a second start asks the running
// instance to bring its window to the front, or to open a record there. It understands these two
// requests and nothing else, one for each connection, and only the user who runs the program can
// reach it.
class TInstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit TInstanceChannel(QObject* parent = nullptr);

    // The socket of a single-instance key: a short name (a socket path has little room) in the
    // folder of the lock.
    static QString SocketPath(const QString& key);
    // Sent by a second start: true when the running instance took the request.
    static bool AskToRaise(const QString& key, int timeoutMs = 2000);
    // Sent by a second start that was given a record: true when the running instance took it.
    static bool AskToOpen(const QString& key, const QString& absolutePath, int timeoutMs = 2000);

    // Serves the key's socket. Called by the instance that holds the lock, so a socket file
    // left by a crashed run is replaced. False (see Error()) when the socket cannot be made.
    bool Listen(const QString& key);
    const QString& Error() const { return FError; }

Q_SIGNALS:
    void RaiseRequested();
    // The record to open, an absolute path.
    void OpenRequested(const QString& path);

private:
    static bool Ask(const QString& key, const QByteArray& request, int timeoutMs);
    void Accept();
    void Read(QLocalSocket* socket);

    QLocalServer* FServer = nullptr;
    QString FError;
};
