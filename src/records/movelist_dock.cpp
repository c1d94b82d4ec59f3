#include "records/movelist_dock.h"

#include "records/gamerecord_view.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The layout lines up only when CJK characters are exactly two ASCII characters wide.
QFont MoveListFont() {
    for (const char* family :
         {"WenQuanYi Zen Hei Mono", "WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC"}) {
        if (QFontDatabase::hasFamily(QLatin1String(family)))
            return QFont(QLatin1String(family));
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace

TMoveListDock::TMoveListDock(TGameRecordView& view, QWidget* parent)
    : QDockWidget(tr("棋谱信息"), parent), FView(view) {
    setObjectName(QStringLiteral("dxdpMoveList"));

    cxgvQipu = new QTableView(this);
    cxgvQipu->setObjectName(QStringLiteral("cxgvQipu"));
    cxgvQipu->setModel(&view.GameInfo());
    cxgvQipu->horizontalHeader()->hide();
    cxgvQipu->verticalHeader()->hide();
    cxgvQipu->horizontalHeader()->setStretchLastSection(true);
    cxgvQipu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgvQipu->setSelectionMode(QAbstractItemView::NoSelection);
    cxgvQipu->setFocusPolicy(Qt::NoFocus);
    const int rowHeight = cxgvQipu->fontMetrics().height() + 6;
    cxgvQipu->verticalHeader()->setDefaultSectionSize(rowHeight);
    cxgvQipu->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxgvQipu->setFixedHeight(view.GameInfo().rowCount() * rowHeight + 2 * cxgvQipu->frameWidth());
    connect(cxgvQipu, &QTableView::doubleClicked, this, &TMoveListDock::EditInfoRequested);

    edtQipu = new QPlainTextEdit(this);
    edtQipu->setObjectName(QStringLiteral("edtQipu"));
    edtQipu->setReadOnly(true);
    edtQipu->setFont(MoveListFont());
    edtQipu->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtQipu->setTextInteractionFlags(Qt::NoTextInteraction);
    edtQipu->setFocusPolicy(Qt::NoFocus); // keys belong to the board
    edtQipu->viewport()->setCursor(Qt::PointingHandCursor);
    edtQipu->viewport()->installEventFilter(this);
    // Wide enough for a whole line of two move pairs.
    const QString line = QStringLiteral("   1. 炮二平五  马８进７     2. 马二进三  车９平８");
    edtQipu->setMinimumWidth(QFontMetrics(edtQipu->font()).horizontalAdvance(line) +
                             edtQipu->verticalScrollBar()->sizeHint().width() +
                             2 * edtQipu->frameWidth() +
                             2 * int(edtQipu->document()->documentMargin()) + 4);

    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxgvQipu);
    layout->addWidget(edtQipu, 1);
    setWidget(panel);

    connect(&view, &TGameRecordView::MoveListChanged, this, &TMoveListDock::ShowMoveList);
    ShowMoveList();
}

void TMoveListDock::ShowMoveList() {
    const TMoveListText& list = FView.MoveList();
    if (edtQipu->toPlainText() != list.Text())
        edtQipu->setPlainText(list.Text());
    edtQipu->verticalScrollBar()->setValue(edtQipu->verticalScrollBar()->maximum());
    ShowCurrentNode(FCurrentNode);
}

void TMoveListDock::ShowCurrentNode(const TMoveNode* node) {
    FCurrentNode = node;
    QList<QTextEdit::ExtraSelection> marks;
    if (const TMoveListText::TEntrySpan* span = FView.MoveList().SpanOf(node)) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(edtQipu->document());
        mark.cursor.setPosition(span->MoveStart);
        mark.cursor.setPosition(span->MoveStart + span->MoveLength, QTextCursor::KeepAnchor);
        mark.format.setBackground(palette().highlight());
        mark.format.setForeground(palette().highlightedText());
        marks.append(mark);
        QTextCursor visible = mark.cursor;
        visible.clearSelection();
        edtQipu->setTextCursor(visible);
        edtQipu->ensureCursorVisible();
    }
    edtQipu->setExtraSelections(marks);
}

bool TMoveListDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtQipu->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            const QPoint point = press->position().toPoint();
            const QTextCursor cursor = edtQipu->cursorForPosition(point);
            // The nearest cursor may sit after the character clicked: take that character.
            const int at =
                cursor.position() - (point.x() < edtQipu->cursorRect(cursor).x() ? 1 : 0);
            if (const TMoveNode* node = FView.MoveList().NodeAt(at))
                Q_EMIT NodeClicked(node);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}
