#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

// A saved window layout as the layout rows keep it: the names of the panels and bars that the
// layout knew when it was saved, beside the window toolkit's own state. A panel missing from
// the names came after the layout was saved and goes to its designed place on restore.
struct TLayoutBlock {
    // 0: a bare state written by builds before the names were kept.
    static constexpr int kCurrentVersion = 1;

    int Version = kCurrentVersion;
    QStringList Names;
    QByteArray State;

    QByteArray Encode() const;
    // The block in `bytes`; a bare state of an older build reads as version 0 with the names of
    // the panels that build had. Nothing for an empty or damaged block.
    static std::optional<TLayoutBlock> Decode(const QByteArray& bytes);
};
