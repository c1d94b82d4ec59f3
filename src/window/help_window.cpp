#include "window/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Panels and dialogs by object name, with the page that tells about them.
struct TContextPage {
    const char* ObjectName;
    const char* Page;
};

constexpr TContextPage kContextPages[] = {
    {"dxdpOpenBook", "books"},      {"frmMakeBook", "books"},
    {"frmEditBookMove", "books"},   {"dxdpMoveList", "records"},
    {"frmEditQipuInfo", "records"}, {"frmGotoMove", "records"},
    {"dxdpDetail", "engines"},      {"dxdpPreview", "engines"},
    {"dxdpDebug", "engines"},       {"dxdpEvalGraph", "engines"},
    {"frmEngineLevel", "engines"},  {"frmEngineOptions", "engines"},
    {"frmEditPosition", "editor"},  {"tbConnect", "link"},
    {"frmEditConfig", "link"},      {"frmViewConfig", "link"},
};

} // namespace

THelpWindow::THelpWindow(const QString& folder, const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window), FManual(folder, language) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Tessaly 帮助"));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    FSearch = new QLineEdit(side);
    FSearch->setObjectName(QStringLiteral("edHelpSearch"));
    FSearch->setPlaceholderText(tr("搜索"));
    FSearch->setClearButtonEnabled(true);
    sideLayout->addWidget(FSearch);
    FContents = new QListWidget(side);
    FContents->setObjectName(QStringLiteral("lbHelpContents"));
    sideLayout->addWidget(FContents, 1);

    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("tbHelpPage"));
    // Only our own pages open here; the manual links to nothing outside.
    FBrowser->setOpenExternalLinks(false);

    for (const QString& name : THelpManual::PageNames()) {
        auto* item = new QListWidgetItem(FManual.Title(name), FContents);
        item->setData(Qt::UserRole, name);
    }

    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(860, 620);

    connect(FContents, &QListWidget::currentItemChanged, this, &THelpWindow::PageChosen);
    connect(FSearch, &QLineEdit::textChanged, this, &THelpWindow::Search);
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // A link followed inside the page moves the contents along.
        const QString name = QFileInfo(url.toLocalFile()).completeBaseName();
        const QSignalBlocker quiet(FContents);
        for (int row = 0; row < FContents->count(); ++row) {
            if (FContents->item(row)->data(Qt::UserRole).toString() == name)
                FContents->setCurrentRow(row);
        }
    });
}

bool THelpWindow::ShowPage(const QString& name) {
    const QString path = FManual.PagePath(name);
    if (path.isEmpty())
        return false;
    FBrowser->setSource(QUrl::fromLocalFile(path));
    return true;
}

QString THelpWindow::CurrentPage() const {
    return QFileInfo(FBrowser->source().toLocalFile()).completeBaseName();
}

void THelpWindow::PageChosen() {
    const QListWidgetItem* item = FContents->currentItem();
    if (item == nullptr)
        return;
    ShowPage(item->data(Qt::UserRole).toString());
    // The first place of the searched words in the page.
    const QString words = FSearch->text().simplified();
    if (!words.isEmpty())
        FBrowser->find(words.section(u' ', 0, 0));
}

void THelpWindow::Search(const QString& text) {
    const QStringList found = FManual.Search(text);
    for (int row = 0; row < FContents->count(); ++row) {
        QListWidgetItem* item = FContents->item(row);
        item->setHidden(!found.contains(item->data(Qt::UserRole).toString()));
    }
}

QStringList THelpWindow::ListedPages() const {
    QStringList listed;
    for (int row = 0; row < FContents->count(); ++row) {
        if (!FContents->item(row)->isHidden())
            listed << FContents->item(row)->data(Qt::UserRole).toString();
    }
    return listed;
}

QString HelpPageFor(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        for (const TContextPage& context : kContextPages) {
            if (at->objectName() == QLatin1String(context.ObjectName))
                return QLatin1String(context.Page);
        }
    }
    return QStringLiteral("playing");
}
