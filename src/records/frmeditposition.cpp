#include "records/frmeditposition.h"

#include "config/message_captions.h"
#include "widgets/ccboard.h"
#include "widgets/ccbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmEditPosition::TfrmEditPosition(const std::string& fen, const TccResource& resource,
                                   QWidget* parent)
    : QDialog(parent), FEditor(fen) {
    setObjectName(QStringLiteral("frmEditPosition"));
    setWindowTitle(tr("编辑局面"));

    ccBoard = new TccBoard(this);
    ccBoard->setObjectName(QStringLiteral("ccBoard"));
    ccBoard->SetChessResource(&resource);
    ccBox = new TccBox(this);
    ccBox->setObjectName(QStringLiteral("ccBox"));
    ccBox->SetBoardSize(TBoardSize::bsMedium);
    ccBox->SetChessResource(&resource);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(ccBox, tr("剩余棋子"));

    connect(ccBoard, &TccBoard::SelectSquare, this, [this](int, int, int square) {
        FEditor.BoardSelectSquare(square);
        ShowPieces();
    });
    connect(ccBoard, &TccBoard::UnSelectSquare, this, [this](int, int, int square) {
        FEditor.BoardUnSelectSquare(square);
        ShowPieces();
    });
    connect(ccBox, &TccBox::SelectSquare, this, [this](int, int, int piece) {
        FEditor.BoxSelectSquare(piece);
        ShowPieces();
    });

    auto* side = new QVBoxLayout;
    side->addWidget(tabs);
    side->addWidget(BuildButtons());
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ccBoard, 0, Qt::AlignTop);
    layout->addLayout(side);
    ShowPieces();
}

QWidget* TfrmEditPosition::BuildButtons() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    const auto button = [&](const char* name, const QString& caption, int row, int column,
                            void (TPositionEditor::*operation)()) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        grid->addWidget(b, row, column);
        if (operation != nullptr)
            connect(b, &QPushButton::clicked, this, [this, operation] {
                (FEditor.*operation)();
                ShowPieces();
            });
        return b;
    };
    button("btnStartPosition", tr("开始局面"), 0, 0, &TPositionEditor::StartPosition);
    button("btnCurPosition", tr("当前局面"), 0, 1, &TPositionEditor::CurrentPosition);
    button("btnClearPosition", tr("清空局面"), 1, 0, &TPositionEditor::ClearPosition);
    button("btnExchangeSide", tr("红黑互换"), 1, 1, &TPositionEditor::ExchangeSide);

    auto* player = new QGroupBox(tr("先行方"), panel);
    player->setObjectName(QStringLiteral("cxrgPlayer"));
    auto* playerLayout = new QHBoxLayout(player);
    const QString names[] = {tr("红方"), tr("黑方")};
    for (int s = 0; s < 2; ++s) {
        FPlayerButtons[size_t(s)] = new QRadioButton(names[s], player);
        playerLayout->addWidget(FPlayerButtons[size_t(s)]);
        connect(FPlayerButtons[size_t(s)], &QRadioButton::clicked, this, [this, s] {
            FEditor.SetPlayer(s);
            ShowPieces();
        });
    }
    grid->addWidget(player, 2, 0, 1, 2);

    cbReverse = new QCheckBox(tr("翻转棋盘"), panel);
    cbReverse->setObjectName(QStringLiteral("cbReverse"));
    connect(cbReverse, &QCheckBox::toggled, ccBoard, &TccBoard::SetReverse);
    grid->addWidget(cbReverse, 3, 0, 1, 2);

    QPushButton* ok = button("btnOk", tr("确定"), 4, 0, nullptr);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmEditPosition::btnOkClick);
    QPushButton* cancel = button("btnCancel", tr("取消"), 4, 1, nullptr);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

void TfrmEditPosition::ShowPieces() {
    const TccPosition& position = FEditor.Position();
    TccBoard::TPieceSquares pieces;
    std::copy(position.m_Pieces.begin(), position.m_Pieces.end(), pieces.begin());
    ccBoard->SetPieceSquares(pieces);
    ccBoard->SetMarks(FEditor.MoveFrom(), 0);
    ccBoard->SetCurrTurn(FEditor.Side());
    ccBox->SetPieceSquares(pieces);
    ccBox->SetSelectChessId(FEditor.SelectChessId());
    FPlayerButtons[size_t(FEditor.Side())]->setChecked(true);
}

void TfrmEditPosition::btnOkClick() {
    if (const std::optional<QString> refusal = FEditor.Refusal()) {
        QMessageBox::warning(this, MessageCaption(), *refusal);
        return;
    }
    accept();
}

std::optional<std::string> TfrmEditPosition::EditPosition(const std::string& fen,
                                                          const TccResource& resource,
                                                          QWidget* parent) {
    TfrmEditPosition dialog(fen, resource, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Editor().Fen();
}
