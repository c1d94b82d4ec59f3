#include "window/help_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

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

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TitleOf(const QString& html, const QString& fallback) {
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? match.captured(1).trimmed() : fallback;
}

} // namespace

const QStringList& THelpWindow::PageNames() {
    static const QStringList names = {
        QStringLiteral("index"),   QStringLiteral("playing"), QStringLiteral("engines"),
        QStringLiteral("records"), QStringLiteral("books"),   QStringLiteral("editor"),
        QStringLiteral("link"),    QStringLiteral("command-line")};
    return names;
}

THelpWindow::THelpWindow(const QString& folder, const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window), FFolder(folder), FLanguage(language) {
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

    for (const QString& name : PageNames()) {
        const QString html = ReadFile(PagePath(name));
        QTextDocument document;
        document.setHtml(html);
        FTexts << document.toPlainText();
        auto* item = new QListWidgetItem(TitleOf(html, name), FContents);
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

QString THelpWindow::PagePath(const QString& name) const {
    const QString file = name + QStringLiteral(".html");
    const QString own = QDir(FFolder).filePath(FLanguage + u'/' + file);
    return QFileInfo::exists(own) ? own : QDir(FFolder).filePath(QStringLiteral("zh/") + file);
}

bool THelpWindow::ShowPage(const QString& name) {
    const QString path = PagePath(name);
    if (!PageNames().contains(name) || !QFileInfo::exists(path))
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
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    for (int row = 0; row < FContents->count(); ++row) {
        const QString& page = FTexts[row];
        const bool shown = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return page.contains(word, Qt::CaseInsensitive);
        });
        FContents->item(row)->setHidden(!shown);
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
