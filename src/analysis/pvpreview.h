#pragma once

#include "position/tcc_position.h"

#include <QAbstractTableModel>

// The line preview "主要变例": its own game record of one PV line (start position plus the
// line's moves, not checked for legality) and the tree list's rows, "回合数" and "着法", one
// per history entry. Headless; the preview panel draws the entry the user focuses.
class TPvPreview : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { tlcRound, tlcMove, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The panel's caption for a grid row's stored depth, score and time.
    static QString Caption(int depth, const QString& score, const QString& time);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Loads a line: the start from `fen`, then each coordinate word of `moves` in turn. False
    // when the FEN cannot be set (the preview is left empty). The line stops at the first word
    // that moves no piece (or moves one onto itself), so a broken line never reads outside the
    // board.
    bool ShowPvLine(const QString& fen, const QString& moves);
    const TccPosition& Position() const { return FPosition; }
    // Entry j of the preview's history (0 is the start position).
    const THistoryMove& Entry(int j) const { return FPosition.m_MoveList[size_t(j)]; }
    // The FEN of entry j, for "复制局面"; empty for a row that does not exist.
    QString FenAt(int j) const;

private:
    TccPosition FPosition;
    bool FLoaded = false;
};
