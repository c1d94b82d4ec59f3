#include "window/layout_block.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 kMagic = 0x54534C59; // "TSLY"

// What builds before the versioned block placed: the two tabbed panels and the clock panel,
// with the tool bars under their old names.
QStringList VersionZeroNames() {
    return {QStringLiteral("dxdpOpenBook"), QStringLiteral("dxdpMoveList"),
            QStringLiteral("dpTimer")};
}

} // namespace

QByteArray TLayoutBlock::Encode() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << qint32(Version) << Names << State;
    return bytes;
}

std::optional<TLayoutBlock> TLayoutBlock::Decode(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return std::nullopt;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    in >> magic;
    if (magic != kMagic) {
        // A bare state; whether the toolkit can read it is the toolkit's to say.
        return TLayoutBlock{0, VersionZeroNames(), bytes};
    }
    TLayoutBlock block;
    qint32 version = 0;
    in >> version >> block.Names >> block.State;
    if (in.status() != QDataStream::Ok || version < 1)
        return std::nullopt;
    block.Version = version;
    return block;
}
