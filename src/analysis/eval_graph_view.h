#pragma once

#include <QWidget>

class TEvalGraph;

// Draws a TEvalGraph: one bar per ply from the middle line, up for Red ahead and down for
// Black, the current ply's column marked. A click on a ply's column asks to go there.
class TEvalGraphView : public QWidget {
    Q_OBJECT

public:
    explicit TEvalGraphView(const TEvalGraph& graph, QWidget* parent = nullptr);

    // The ply whose column holds x, or -1 outside the columns.
    int PlyAt(int x) const;
    // The middle of a ply's column.
    int ColumnCentre(int ply) const;

    QSize sizeHint() const override { return {320, 140}; }
    QSize minimumSizeHint() const override { return {80, 60}; }

Q_SIGNALS:
    void PlyClicked(int ply);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr int kMargin = 4;

    double ColumnWidth() const;
    QRect Plot() const;

    const TEvalGraph& FGraph;
};
