#include "app/instance_channel.h"

#include "app/oneinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

const QByteArray kRaise = "raise\n";
constexpr int kRequestTimeoutMs = 2000;

} // namespace

TInstanceChannel::TInstanceChannel(QObject* parent)
    : QObject(parent), FServer(new QLocalServer(this)) {
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &TInstanceChannel::Accept);
}

QString TInstanceChannel::SocketPath(const QString& key) {
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return QDir(OneInstance::RuntimeFolder())
        .filePath(
            QStringLiteral("tessaly-%1.sock").arg(QString::fromLatin1(digest.left(8).toHex())));
}

bool TInstanceChannel::AskToRaise(const QString& key, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(key));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance answers by closing the connection once it has the request.
    socket.waitForDisconnected(timeoutMs);
    return socket.state() == QLocalSocket::UnconnectedState;
}

bool TInstanceChannel::Listen(const QString& key) {
    const QString path = SocketPath(key);
    QLocalServer::removeServer(path);
    if (FServer->listen(path))
        return true;
    FError = QStringLiteral("%1: %2").arg(path, FServer->errorString());
    return false;
}

void TInstanceChannel::Accept() {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // A caller that says nothing is not waited for.
        QTimer::singleShot(kRequestTimeoutMs, socket, &QLocalSocket::disconnectFromServer);
        Read(socket);
    }
}

void TInstanceChannel::Read(QLocalSocket* socket) {
    // Anything but the one request, or more bytes than it has, ends the connection unheard.
    if (socket->bytesAvailable() < kRaise.size() &&
        socket->peek(kRaise.size()) == kRaise.left(socket->bytesAvailable()))
        return;
    const bool raise = socket->read(kRaise.size()) == kRaise && socket->bytesAvailable() == 0;
    socket->disconnectFromServer();
    if (raise)
        Q_EMIT RaiseRequested();
}
