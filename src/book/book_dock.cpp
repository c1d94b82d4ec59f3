#include "book/book_dock.h"

#include "book/book_move_view.h"
#include "book/frmeditbookmove.h"
#include "book/frmmakebook.h"
#include "config/dmmain.h"
#include "config/message_captions.h"
#include "game/gamecontroller.h"
#include "widgets/ccboard.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct TRoleActions {
    TBookRole Role;
    const char* Open;
    const char* OpenName;
    const char* Close;
    const char* CloseName;
};
constexpr TRoleActions kRoleActions[] = {
    {TBookRole::General, QT_TRANSLATE_NOOP("TBookDock", "打开综合开局库..."), "actOpenGeneralBook",
     QT_TRANSLATE_NOOP("TBookDock", "关闭综合开局库"), "actCloseGeneralBook"},
    {TBookRole::Red, QT_TRANSLATE_NOOP("TBookDock", "打开红优开局库..."), "actOpenRedBook",
     QT_TRANSLATE_NOOP("TBookDock", "关闭红优开局库"), "actCloseRedBook"},
    {TBookRole::Black, QT_TRANSLATE_NOOP("TBookDock", "打开黑优开局库..."), "actOpenBlackBook",
     QT_TRANSLATE_NOOP("TBookDock", "关闭黑优开局库"), "actCloseBlackBook"},
};

} // namespace

TBookDock::TBookDock(QMainWindow& window, TGameController& game, TdmMain& dataModule,
                     TccBoard* board)
    : QObject(&window), FWindow(window), FGame(game), FDataModule(dataModule), FPanel(game, *this) {
    BuildDock();
    BuildMenu();
    BuildToolbar();
    AddMakeBook();
    BuildBookMenu();
    // Shown from the event loop: a lookup fails inside the game's turn logic, which a modal
    // box must not re-enter.
    connect(&FPanel, &TBookPanel::ErrorRaised, this, &TBookDock::ShowError, Qt::QueuedConnection);
    connect(&FPanel, &TBookPanel::TypeCaptionChanged, openBookButton, &QLabel::setText);
    if (board)
        connect(&FPanel, &TBookPanel::MoveOffered, board, &TccBoard::SetMarks);
    connect(&FPanel, &TBookPanel::BooksChanged, this, &TBookDock::ShowBooks);
    connect(&FPanel, &TBookPanel::NoticeChanged, this, &TBookDock::ShowBooks);
}

void TBookDock::BuildDock() {
    FDock = new QDockWidget(tr("开局库信息"), &FWindow);
    FDock->setObjectName(QStringLiteral("dxdpOpenBook"));
    FGrid = new TBookMoveView(FDock);
    FGrid->setObjectName(QStringLiteral("cxgvBookMove"));
    FGrid->setModel(&FPanel.Model());
    lblBooks = new QLabel(FDock);
    lblBooks->setObjectName(QStringLiteral("lblBooks"));
    lblBooks->setMargin(2);
    auto* content = new QWidget(FDock);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lblBooks);
    layout->addWidget(FGrid, 1);
    FDock->setWidget(content);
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
        connect(&dialog, &TfrmMakeBook::UseBookAsked, this,
                [this](const QString& path) { UseBook(TBookRole::General, path); });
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

void TBookDock::BuildBookMenu() {
    mnuBook = new QMenu(tr("开局库(&B)"), &FWindow);
    mnuBook->setObjectName(QStringLiteral("mnuBook"));
    // After the engine's menu, whose book switch it goes with.
    QMenuBar* bar = FWindow.menuBar();
    const QList<QAction*> menus = bar->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i + 1 < menus.size(); ++i) {
        if (menus[i]->menu() && menus[i]->menu()->objectName() == u"mnuEngine")
            before = menus[i + 1];
    }
    bar->insertMenu(before, mnuBook);
    std::vector<std::pair<TBookRole, QAction*>> closers;
    for (const TRoleActions& each : kRoleActions) {
        QAction* open = mnuBook->addAction(tr(each.Open));
        open->setObjectName(QLatin1String(each.OpenName));
        connect(open, &QAction::triggered, this, [this, role = each.Role] {
            const QString current = FPanel.Books().BookPath(role);
            const QString path = QFileDialog::getOpenFileName(
                &FWindow, tr("打开开局库"),
                current.isEmpty() ? FDataModule.DataFolder() : QFileInfo(current).path(),
                tr("开局库 (*.obk);;所有文件 (*)"));
            if (!path.isEmpty())
                UseBook(role, path);
        });
    }
    mnuBook->addSeparator();
    for (const TRoleActions& each : kRoleActions) {
        QAction* close = mnuBook->addAction(tr(each.Close));
        close->setObjectName(QLatin1String(each.CloseName));
        connect(close, &QAction::triggered, this, [this, role = each.Role] { CloseBook(role); });
        closers.emplace_back(each.Role, close);
    }
    connect(mnuBook, &QMenu::aboutToShow, this, [this, closers] {
        for (const auto& [role, close] : closers)
            close->setEnabled(!FPanel.Books().BookPath(role).isEmpty());
    });
    mnuBook->addSeparator();
    actBookVariety = mnuBook->addAction(tr("变化开局"));
    actBookVariety->setObjectName(QStringLiteral("actBookVariety"));
    actBookVariety->setCheckable(true);
    actBookVariety->setStatusTip(tr("在可用的开局库着法中按分数随机选择, 使每盘棋开局不同"));
    connect(actBookVariety, &QAction::toggled, this, [this](bool on) {
        FPanel.SetVariety(on);
        TBookFiles files = FDataModule.BookFiles();
        files.Variety = on;
        FDataModule.SetBookFiles(files);
    });
}

void TBookDock::ShowBooks() {
    lblBooks->setText(FPanel.Title());
    const QString tip = FPanel.Tip();
    lblBooks->setToolTip(tip);
    lblBooks->setStatusTip(tip);
    FGrid->setStatusTip(tip);
    openBookButton->setStatusTip(tip);
}

void TBookDock::KeepBookFiles(TBookRole role, const QString& path) {
    TBookFiles files = FDataModule.BookFiles();
    (role == TBookRole::Red     ? files.Red
     : role == TBookRole::Black ? files.Black
                                : files.General) = path;
    FDataModule.SetBookFiles(files);
}

bool TBookDock::UseBook(TBookRole role, const QString& path) {
    const QString message = FPanel.OpenBook(role, path);
    const bool inUse = FPanel.Books().BookPath(role) == path;
    if (inUse)
        KeepBookFiles(role, QFileInfo(path).absoluteFilePath());
    if (!message.isEmpty())
        ShowError(message);
    return inUse;
}

void TBookDock::CloseBook(TBookRole role) {
    FPanel.CloseBook(role);
    KeepBookFiles(role, {}); // the next start opens the program's own book again
}

void TBookDock::OpenBooks() {
    const bool bookAuto = FDataModule.Engine().BookAuto;
    FPanel.Books().SetBookAuto(bookAuto);
    {
        const QSignalBlocker quiet(BookAutoBarButton);
        BookAutoBarButton->setChecked(bookAuto);
    }
    QStringList messages = FPanel.OpenBooks(FDataModule.DataFolder());
    // The books the user chose in place of the program's own.
    const TBookFiles& chosen = FDataModule.BookFiles();
    for (const auto& [role, path] :
         {std::pair{TBookRole::General, chosen.General}, std::pair{TBookRole::Red, chosen.Red},
          std::pair{TBookRole::Black, chosen.Black}}) {
        if (path.isEmpty())
            continue;
        if (role == TBookRole::General) // the program's own book gives way to the chosen one
            messages.removeAll(TOpenBooks::MissingGeneralMessage());
        if (const QString message = FPanel.OpenBook(role, path); !message.isEmpty())
            messages << message;
    }
    {
        const QSignalBlocker quiet(actBookVariety);
        actBookVariety->setChecked(chosen.Variety);
    }
    FPanel.SetVariety(chosen.Variety);
    ShowBooks();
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
