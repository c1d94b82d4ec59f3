#pragma once

#include "analysis/pvlines.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTimer>
#include <deque>
#include <vector>

// One row of the thinking grid: a PV line with the engine state it arrived in and its start.
struct TPvGridRow {
    int Type = 0; // the controller's engine state, 0..5
    TPvLine Line;
    QString Fen;
};

// The rows of the thinking grid "思考细节", newest on top. Lines are taken one by one and shown
// in batches (one insert per turn of the event loop), so that a fast engine costs one model
// update per chunk, not per line. Only the newest kMaxRows rows are kept.
class TPvGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        cxgcType,
        cxgcDepth,
        cxgcScore,
        cxgcTime,
        cxgcPvLine,
        cxgcUcciMoves,
        cxgcFen,
        cxgcLineNo, // our addition: the engine's line number when it reports several lines
        ColumnCount
    };
    static constexpr int kMaxRows = 2000;
    // The colour of the thinking display's grids and log, RGB(181, 223, 214).
    static constexpr unsigned kColour = 0xB5DFD6;
    // The stored value of a cell (a depth of 64 stays 64), beside the display text.
    static constexpr int ValueRole = Qt::UserRole;

    explicit TPvGridModel(QObject* parent = nullptr);

    // The type column's text of an engine state ("" for states outside 0..5).
    static QString TypeText(int state);
    // The depth column's text: 64 shows as "0".
    static QString DepthText(int depth);
    // A score as shown: a mate ("mate N", as the lines keep it) in the interface's words.
    static QString ScoreText(const QString& score);
    static int DesignWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A new line for the top; shown at the next Flush (queued at once).
    void AddLine(int type, const TPvLine& line, const QString& fen);
    // Shows the lines added since the last flush.
    void Flush();
    // Sets the row count to 0 (lines not yet shown are dropped too).
    void Clear();
    const TPvGridRow& Row(int row) const;

    // The line-number column is shown while several lines are asked for.
    void SetLineNoShown(bool shown);
    bool LineNoShown() const { return FLineNoShown; }
    // The columns the user sees, in their order.
    QList<int> ShownColumns() const;
    // The grid's text copy of some rows: a line of the shown columns' captions, then one line
    // per row with the texts as displayed; a tab between columns, a line break after each row.
    QString CopyText(const std::vector<int>& rows) const;
    QString CopyAllText() const;

Q_SIGNALS:
    void LineNoShownChanged(bool shown);

private:
    QString DisplayText(const TPvGridRow& row, int column) const;

    std::deque<TPvGridRow> FRows;    // oldest first: row r is FRows[size - 1 - r]
    std::vector<TPvGridRow> FPending; // oldest first
    QTimer FFlushTimer;
    bool FLineNoShown = false;
};
