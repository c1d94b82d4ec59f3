#include "window/window_look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The desktop's own style, as the application found it before any look was applied.
const QString& DesktopStyleName() {
    static const QString name = QApplication::style()->name();
    return name;
}

// The desktop's own colours (a dark theme stays dark), taken with its style.
const QPalette& DesktopPalette() {
    static const QPalette palette = QApplication::palette();
    return palette;
}

// Soft blue bars and panels around a white work area.
QPalette OfficePalette() {
    QPalette palette(QColor(0xD6, 0xE3, 0xF3));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF3, 0xFA));
    palette.setColor(QPalette::Highlight, QColor(0x3D, 0x7A, 0xC7));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    return palette;
}

} // namespace

QString LookStyleName(TWindowLook look) {
    switch (look) {
    case TWindowLook::Office:
        return QStringLiteral("fusion");
    case TWindowLook::Xp:
        return DesktopStyleName();
    case TWindowLook::Standard:
        return QStringLiteral("windows");
    }
    return DesktopStyleName();
}

void ApplyWindowLook(TWindowLook look) {
    DesktopStyleName(); // remembered before the first change
    DesktopPalette();
    QStyle* style = QStyleFactory::create(LookStyleName(look));
    if (style == nullptr)
        style = QStyleFactory::create(DesktopStyleName());
    if (style == nullptr)
        return;
    // The application owns the style and drops the previous one.
    QApplication::setStyle(style);
    switch (look) {
    case TWindowLook::Office:
        QApplication::setPalette(OfficePalette());
        break;
    case TWindowLook::Xp:
        QApplication::setPalette(DesktopPalette());
        break;
    case TWindowLook::Standard:
        QApplication::setPalette(style->standardPalette());
        break;
    }
}
