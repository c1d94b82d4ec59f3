#pragma once

#include <QObject>

class QClipboard;

// Watches the clipboard so that the paste commands are enabled only while it holds text.
class TClipMonitor : public QObject {
    Q_OBJECT

public:
    explicit TClipMonitor(QObject* parent = nullptr);

    // Whether the clipboard offers plain text now.
    bool IsTextFormat() const;

Q_SIGNALS:
    // On every change of the clipboard, and once, queued, right after construction.
    void OnChange(QObject* sender, bool isTextFormat);

private:
    void ClipboardChanged();

    QClipboard* FClipboard;
};
