#include "records/clipmonitor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TClipMonitor::TClipMonitor(QObject* parent)
    : QObject(parent), FClipboard(QGuiApplication::clipboard()) {
    connect(FClipboard, &QClipboard::dataChanged, this, &TClipMonitor::ClipboardChanged);
    // The owner connects after construction; it still learns the state at start-up.
    QMetaObject::invokeMethod(this, &TClipMonitor::ClipboardChanged, Qt::QueuedConnection);
}

bool TClipMonitor::IsTextFormat() const {
    const QMimeData* data = FClipboard->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasText();
}

void TClipMonitor::ClipboardChanged() {
    Q_EMIT OnChange(this, IsTextFormat());
}
