#include "analysis/pvpreview.h"

#include "position/notation.h"

QString TPvPreview::Caption(int depth, const QString& score, const QString& time) {
    return tr("主要变例:层数=%1,分数=%2,时间=%3").arg(depth).arg(score, time);
}

int TPvPreview::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !FLoaded ? 0 : int(FPosition.m_MoveList.size());
}

int TPvPreview::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPvPreview::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const int j = index.row();
    if (index.column() == tlcRound)
        return j % 2 == 1 ? QString::number((j + 1) / 2) : QString();
    return QString::fromStdString(Entry(j).ChineseText);
}

QVariant TPvPreview::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    return section == tlcRound ? tr("回合数") : tr("着法");
}

bool TPvPreview::ShowPvLine(const QString& fen, const QString& moves) {
    beginResetModel();
    FLoaded = FPosition.SetFen(fen.toStdString());
    if (FLoaded) {
        for (const QString& word : moves.split(u' ', Qt::SkipEmptyParts)) {
            const int move = CoordToMove(word.toStdString());
            const int src = tcc::MoveSrc(move), dst = tcc::MoveDst(move);
            if (move == 0 || src == dst || !tcc::OnBoard(src) || !tcc::OnBoard(dst) ||
                FPosition.m_Squares[src] == 0)
                break;
            THistoryMove entry;
            entry.SrcSq = src;
            entry.DstSq = dst;
            entry.CoordText = word.toStdString();
            entry.ChineseText = FPosition.GetChineseMoveText(move);
            entry.Captured = unsigned(FPosition.MakeMove(move));
            entry.Squares = FPosition.m_Squares;
            entry.Pieces = FPosition.m_Pieces;
            FPosition.m_Side = 1 - FPosition.m_Side;
            entry.Side = FPosition.m_Side;
            FPosition.m_MoveList.push_back(entry);
            FPosition.m_CurIndex = FPosition.LastIndex();
        }
    }
    endResetModel();
    return FLoaded;
}

QString TPvPreview::FenAt(int j) const {
    if (j < 0 || j >= rowCount())
        return {};
    return QString::fromStdString(FPosition.GetFenAt(j));
}
