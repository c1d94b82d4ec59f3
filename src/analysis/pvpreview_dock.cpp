#include "analysis/pvpreview_dock.h"

#include "analysis/pvgrid_model.h"
#include "widgets/ccboard.h"
#include "widgets/floating_panel.h"
#include "widgets/window_geometry.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <QTreeView>
#include <algorithm>

namespace {

constexpr int kTreeWidth = 148;

} // namespace

TPvPreviewDock::TPvPreviewDock(const TccResource& resource, QWidget* parent)
    : QDockWidget(tr("主要变例"), parent) {
    setObjectName(QStringLiteral("dxdpPreview"));
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FBoard = new TccBoard(body);
    FBoard->setObjectName(QStringLiteral("ccPvBoard"));
    FBoard->SetChessResource(&resource);
    FBoard->SetBoardSize(TBoardSize::bsSmall);
    FBoard->setFixedSize(FBoard->sizeHint());
    pmPvBoard = new QMenu(this);
    pmPvBoard->setObjectName(QStringLiteral("pmPvBoard"));
    miCopyPvLineBoard = pmPvBoard->addAction(tr("复制局面"));
    miCopyPvLineBoard->setObjectName(QStringLiteral("miCopyPvLineBoard"));
    connect(miCopyPvLineBoard, &QAction::triggered, this, &TPvPreviewDock::CopyFocusedPosition);
    FBoard->SetPopupMenu(pmPvBoard);

    FTree = new QTreeView(body);
    FTree->setObjectName(QStringLiteral("tlPvLine"));
    FTree->setRootIsDecorated(false);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTree->setModel(&FPreview);
    FTree->header()->setDefaultAlignment(Qt::AlignCenter);
    FTree->header()->setMinimumSectionSize(50);
    FTree->setColumnWidth(TPvPreview::tlcRound, 56);
    FTree->setColumnWidth(TPvPreview::tlcMove, 75);
    FTree->setFixedSize(kTreeWidth, FBoard->height());
    QPalette colours = FTree->palette();
    colours.setColor(QPalette::Base, QColor(QRgb(TPvGridModel::kColour)));
    FTree->setPalette(colours);
    connect(FTree->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    ShowEntry(current.row());
            });

    layout->addWidget(FBoard);
    layout->addWidget(FTree);
    setWidget(body);
    FloatPanel(*this);
    resize(FBoard->width() + kTreeWidth + 2, FBoard->height());
}

void TPvPreviewDock::ShowRow(const TPvGridRow& row) {
    setWindowTitle(TPvPreview::Caption(row.Line.Depth, row.Line.Score, row.Line.Time));
    FPreview.ShowPvLine(row.Fen, row.Line.PvMoves);
    if (isHidden()) {
        if (!FPlaced && parentWidget()) {
            // First shown at its designed place, on a screen.
            FPlaced = true;
            Place(*this, QRect(QPoint(300, 80), size()));
        }
        show();
    }
    const int last = FPreview.rowCount() - 1;
    if (last >= 0)
        FTree->setCurrentIndex(FPreview.index(last, TPvPreview::tlcMove));
    FTree->setFocus();
}

void TPvPreviewDock::ShowEntry(int j) {
    const THistoryMove& entry = FPreview.Entry(j);
    TccBoard::TPieceSquares pieces;
    std::copy(entry.Pieces.begin(), entry.Pieces.end(), pieces.begin());
    FBoard->SetPieceSquares(pieces);
    FBoard->SetMarks(entry.SrcSq, entry.DstSq);
    FBoard->SetCurrTurn(entry.Side);
}

void TPvPreviewDock::SetReverse(bool reverse) {
    FBoard->SetReverse(reverse);
}

void TPvPreviewDock::CopyFocusedPosition() {
    const QModelIndex current = FTree->currentIndex();
    if (!current.isValid())
        return;
    QApplication::clipboard()->setText(FPreview.FenAt(current.row()));
}
