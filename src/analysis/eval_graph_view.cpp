#include "analysis/eval_graph_view.h"

#include "analysis/eval_graph.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

TEvalGraphView::TEvalGraphView(const TEvalGraph& graph, QWidget* parent)
    : QWidget(parent), FGraph(graph) {
    setObjectName(QStringLiteral("EvalGraphView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    connect(&FGraph, &TEvalGraph::Changed, this, qOverload<>(&QWidget::update));
}

QRect TEvalGraphView::Plot() const {
    return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

double TEvalGraphView::ColumnWidth() const {
    return double(Plot().width()) / std::max(1, FGraph.PlyCount());
}

int TEvalGraphView::PlyAt(int x) const {
    const QRect plot = Plot();
    if (x < plot.left() || x > plot.right())
        return -1;
    const int ply = int(std::floor((x - plot.left()) / ColumnWidth()));
    return std::min(ply, FGraph.PlyCount() - 1);
}

int TEvalGraphView::ColumnCentre(int ply) const {
    return Plot().left() + int((ply + 0.5) * ColumnWidth());
}

void TEvalGraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRect plot = Plot();
    const double width = ColumnWidth();
    const double middle = plot.top() + plot.height() / 2.0;
    const double scale = plot.height() / 2.0 / TEvalGraph::kLimit;
    const auto columnLeft = [&](int ply) { return plot.left() + ply * width; };

    const int current = FGraph.CurrentPly();
    painter.fillRect(QRectF(columnLeft(current), plot.top(), std::max(width, 2.0), plot.height()),
                     QColor(255, 236, 160));
    painter.setPen(QPen(QColor(210, 210, 210), 1, Qt::DotLine));
    for (const int level : {-500, 500})
        painter.drawLine(QPointF(plot.left(), middle - level * scale),
                         QPointF(plot.right(), middle - level * scale));

    painter.setPen(palette().text().color());
    painter.drawLine(QPointF(plot.left(), middle), QPointF(plot.right(), middle));

    // An even score still shows as a short bar across the middle line, unlike no score.
    const double gap = width > 4 ? 1.0 : 0.0;
    for (int ply = 0; ply < FGraph.PlyCount(); ++ply) {
        const std::optional<int> score = FGraph.ScoreAt(ply);
        if (!score)
            continue;
        const double top = std::min(middle - std::max(*score, 0) * scale, middle - 1.5);
        const double bottom = std::max(middle - std::min(*score, 0) * scale, middle + 1.5);
        const QColor colour = *score >= 0 ? QColor(200, 30, 30) : QColor(40, 40, 40);
        painter.fillRect(
            QRectF(columnLeft(ply) + gap, top, std::max(width - 2 * gap, 1.0), bottom - top),
            colour);
    }
}

void TEvalGraphView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const int ply = PlyAt(event->position().toPoint().x()); ply >= 0)
        Q_EMIT PlyClicked(ply);
}

bool TEvalGraphView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int ply = PlyAt(help->pos().x());
        if (ply < 0) {
            QToolTip::hideText();
        } else {
            const std::optional<int> score = FGraph.ScoreAt(ply);
            QToolTip::showText(help->globalPos(),
                               tr("第 %1 步: %2")
                                   .arg(ply)
                                   .arg(score ? QString::number(*score) : QStringLiteral("-")),
                               this);
        }
        return true;
    }
    return QWidget::event(event);
}
