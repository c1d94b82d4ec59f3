#include "book/book_dock.h"

#include "book/book_move_view.h"
#include "book/frmeditbookmove.h"
#include "book/frmmakebook.h"
#include "config/dmmain.h"
#include "config/message_captions.h"
#include "game/gamecontroller.h"
#include "widgets/ccboard.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>

namespace {} // namespace

TBookDock::TBookDock(QMainWindow& window, TGameController& game, TdmMain& dataModule,
                     TccBoard* board)
    : QObject(&window), FWindow(window), FGame(game), FDataModule(dataModule), FPanel(game, *this) {
    BuildDock();
    BuildMenu();
    BuildToolbar();
    AddMakeBook();
    // Shown from the event loop: a lookup fails inside the game's turn logic, which a modal
    // box must not re-enter.
    connect(&FPanel, &TBookPanel::ErrorRaised, this, &TBookDock::ShowError, Qt::QueuedConnection);
    connect(&FPanel, &TBookPanel::TypeCaptionChanged, openBookButton, &QLabel::setText);
    if (board)
        connect(&FPanel, &TBookPanel::MoveOffered, board, &TccBoard::SetMarks);
}

void TBookDock::BuildDock() {
    FDock = new QDockWidget(tr("开局库信息"), &FWindow);
    FDock->setObjectName(QStringLiteral("dxdpOpenBook"));
    FGrid = new TBookMoveView(FDock);
    FGrid->setObjectName(QStringLiteral("cxgvBookMove"));
    FGrid->setModel(&FPanel.Model());
    FDock->setWidget(FGrid);
    FWindow.addDockWidget(Qt::RightDockWidgetArea, FDock);
    // The book shares a tab container with the move list wherever that exists.
    if (auto* moveList = FWindow.findChild<QDockWidget*>(QStringLiteral("dxdpMoveList")))
        FWindow.tabifyDockWidget(moveList, FDock);
    connect(FGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { FPanel.cxgvBookMoveCellDblClick(index.row()); });
}

void TBookDock::BuildMenu() {
    pmBookMove = new QMenu(FGrid);
    pmBookMove->setObjectName(QStringLiteral("pmBookMove"));
    miEditBookMove = pmBookMove->addAction(tr("编辑(&E)"));
    miEditBookMove->setObjectName(QStringLiteral("miEditBookMove"));
    miDeleteBookMove = pmBookMove->addAction(tr("删除(&D)"));
    miDeleteBookMove->setObjectName(QStringLiteral("miDeleteBookMove"));
    connect(pmBookMove, &QMenu::aboutToShow, this, [this] {
        const bool focused = FocusedRow() >= 0;
        miEditBookMove->setEnabled(focused);
        miDeleteBookMove->setEnabled(focused);
    });
    connect(miEditBookMove, &QAction::triggered, this,
            [this] { FPanel.miEditBookMoveClick(FocusedRow()); });
    connect(miDeleteBookMove, &QAction::triggered, this,
            [this] { FPanel.miDeleteBookMoveClick(FocusedRow()); });
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmBookMove->popup(FGrid->viewport()->mapToGlobal(at)); });
}

void TBookDock::BuildToolbar() {
    auto* bar = FWindow.findChild<QToolBar*>(QStringLiteral("tbConnect"));
    if (!bar) {
        bar = FWindow.addToolBar(tr("连线"));
        bar->setObjectName(QStringLiteral("tbConnect"));
    }
    BookAutoBarButton = bar->addAction(tr("自动开局库"));
    BookAutoBarButton->setObjectName(QStringLiteral("BookAutoBarButton"));
    BookAutoBarButton->setCheckable(true);
    openBookButton = new QLabel(tr("开局库类型"), bar);
    openBookButton->setObjectName(QStringLiteral("openBookButton"));
    openBookButton->setMargin(4);
    bar->addWidget(openBookButton);
    connect(BookAutoBarButton, &QAction::toggled, this, [this](bool on) {
        FDataModule.Engine().BookAuto = on;
        FPanel.SetBookAuto(on);
    });
}

void TBookDock::AddMakeBook() {
    actMakeBook = new QAction(tr("制作开局库"), this);
    actMakeBook->setObjectName(QStringLiteral("actMakeBook"));
    connect(actMakeBook, &QAction::triggered, this, [this] {
        TfrmMakeBook dialog(FDataModule.DataFolder(), &FWindow);
        dialog.exec();
    });
    auto* file = FWindow.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    if (!file)
        return;
    // After the game information, before the exit command.
    auto* exit = FWindow.findChild<QAction*>(QStringLiteral("actFileExit"));
    file->insertAction(exit, actMakeBook);
    file->insertSeparator(exit);
    // Offered only while the engine is idle.
    connect(file, &QMenu::aboutToShow, this,
            [this] { actMakeBook->setEnabled(FGame.ThinkState() == TThinkState::Idle); });
}

void TBookDock::OpenBooks() {
    const bool bookAuto = FDataModule.Engine().BookAuto;
    FPanel.Books().SetBookAuto(bookAuto);
    {
        const QSignalBlocker quiet(BookAutoBarButton);
        BookAutoBarButton->setChecked(bookAuto);
    }
    const QStringList messages = FPanel.OpenBooks(FDataModule.DataFolder());
    if (messages.isEmpty())
        return;
    auto* box = new QMessageBox(QMessageBox::Critical, ErrorCaption(), messages.join(u'\n'),
                                QMessageBox::Ok, &FWindow);
    box->setObjectName(QStringLiteral("bookOpenMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Told without a modal wait: the program goes on without the book.
    box->setWindowModality(Qt::NonModal);
    QTimer::singleShot(0, box, &QWidget::show);
}

void TBookDock::CloseBooks() {
    FPanel.CloseBooks();
}

int TBookDock::FocusedRow() const {
    const QModelIndex current = FGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool TBookDock::EditBookMove(TBookMoveStruct& record, bool adding) {
    return TfrmEditBookMove::Edit(record, adding, &FWindow);
}

bool TBookDock::Confirm(const QString& question) {
    return QMessageBox::question(&FWindow, MessageCaption(), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TBookDock::ShowError(const QString& message) {
    QMessageBox::critical(&FWindow, MessageCaption(), message);
}
