#include "records/frmgamelist.h"

#include "records/game_list_model.h"
#include "records/pgn_index.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmGameList::TfrmGameList(const TPgnIndex& index, const QString& fileName, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmGameList"));
    setWindowTitle(
        tr("选择对局 - %1 (%2局)").arg(QFileInfo(fileName).fileName()).arg(index.Games.size()));
    FModel = new TGameListModel(index, this);
    FFilter = new TGameListFilter(this);
    FFilter->setSourceModel(FModel);

    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(tr("筛选: 棋手、赛事、日期或结果"));
    edtFilter->setClearButtonEnabled(true);

    grdGames = new QTableView(this);
    grdGames->setObjectName(QStringLiteral("grdGames"));
    grdGames->setModel(FFilter);
    grdGames->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGames->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGames->verticalHeader()->hide();
    grdGames->horizontalHeader()->setStretchLastSection(true);
    grdGames->horizontalHeader()->setSectionResizeMode(TGameListModel::Event, QHeaderView::Stretch);
    grdGames->selectRow(0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("打开"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grdGames, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(edtFilter, &QLineEdit::textChanged, this, [this, ok](const QString& text) {
        FFilter->SetFilterText(text);
        if (FFilter->rowCount() > 0)
            grdGames->selectRow(0);
        ok->setEnabled(FFilter->rowCount() > 0);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edtFilter);
    layout->addWidget(grdGames, 1);
    layout->addWidget(buttons);
    resize(760, 480);
}

int TfrmGameList::ChosenGame() const {
    const QModelIndexList rows = grdGames->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : FFilter->GameAt(rows.first().row());
}

std::optional<int> TfrmGameList::Choose(const TPgnIndex& index, const QString& fileName,
                                        QWidget* parent) {
    TfrmGameList dialog(index, fileName, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenGame() < 0)
        return std::nullopt;
    return dialog.ChosenGame();
}
