#include "app/instance_channel.h"

#include "app/oneinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUrl>

namespace {

const QByteArray kRaise = "raise\n";
// Followed by the record's file URL, which holds no line end, and "\n".
const QByteArray kOpen = "open ";
constexpr int kRequestTimeoutMs = 2000;
constexpr qsizetype kMaxRequestBytes = 16 * 1024;

// Whether the bytes, without a line end yet, may still grow into a request.
bool MayBecomeRequest(const QByteArray& bytes) {
    return bytes.size() <= kMaxRequestBytes &&
           (kRaise.startsWith(bytes) || kOpen.startsWith(bytes) || bytes.startsWith(kOpen));
}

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
    return Ask(key, kRaise, timeoutMs);
}

bool TInstanceChannel::AskToOpen(const QString& key, const QString& absolutePath, int timeoutMs) {
    const QByteArray request = kOpen + QUrl::fromLocalFile(absolutePath).toEncoded() + '\n';
    return request.size() <= kMaxRequestBytes && Ask(key, request, timeoutMs);
}

bool TInstanceChannel::Ask(const QString& key, const QByteArray& request, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(key));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request);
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
    // Anything but one request, or more bytes than it has, ends the connection unheard.
    const QByteArray bytes = socket->peek(kMaxRequestBytes + 1);
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0 && MayBecomeRequest(bytes))
        return;
    const QByteArray request = bytes.left(lineEnd + 1);
    const bool alone = lineEnd >= 0 && socket->bytesAvailable() == request.size();
    socket->disconnectFromServer();
    if (!alone)
        return;
    if (request == kRaise) {
        Q_EMIT RaiseRequested();
        return;
    }
    if (!request.startsWith(kOpen))
        return;
    const QUrl url = QUrl::fromEncoded(request.mid(kOpen.size()).chopped(1), QUrl::StrictMode);
    if (url.isValid() && url.isLocalFile() && QDir::isAbsolutePath(url.toLocalFile()))
        Q_EMIT OpenRequested(url.toLocalFile());
}
