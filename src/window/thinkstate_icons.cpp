#include "window/thinkstate_icons.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

struct TStateLook {
    QColor Color;
    const char* Text;
};

TStateLook LookOf(TThinkState state) {
    switch (state) {
    case TThinkState::Thinking:
        return {QColor(0xd0, 0x30, 0x20), QT_TRANSLATE_NOOP("ThinkState", "引擎思考中")};
    case TThinkState::Pondering:
        return {QColor(0xe0, 0xa0, 0x20), QT_TRANSLATE_NOOP("ThinkState", "后台思考中")};
    case TThinkState::Analysing:
        return {QColor(0x30, 0x70, 0xd0), QT_TRANSLATE_NOOP("ThinkState", "分析中")};
    case TThinkState::Demonstrating:
        return {QColor(0x30, 0xa0, 0x50), QT_TRANSLATE_NOOP("ThinkState", "自动演示中")};
    case TThinkState::Idle:
        break;
    }
    return {QColor(0x90, 0x90, 0x90), QT_TRANSLATE_NOOP("ThinkState", "空闲")};
}

} // namespace

QPixmap ThinkStateIcon(TThinkState state) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(LookOf(state).Color.darker(140), 1));
    painter.setBrush(LookOf(state).Color);
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return pixmap;
}

QString ThinkStateText(TThinkState state) {
    return QCoreApplication::translate("ThinkState", LookOf(state).Text);
}
