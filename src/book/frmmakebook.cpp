#include "book/frmmakebook.h"

#include "config/message_captions.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {} // namespace

TfrmMakeBook::TfrmMakeBook(const QString& bookFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMakeBook"));
    setWindowTitle(tr("制作开局库"));
    setModal(true);
    const TBookBuildSettings defaults;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(bookFolder));

    edtQipuDir = new QLineEdit(folder);
    edtQipuDir->setObjectName(QStringLiteral("edtQipuDir"));
    btnSelectDir = new QPushButton(tr("选择"));
    btnSelectDir->setObjectName(QStringLiteral("btnSelectDir"));
    cbIncludeSubDir = new QCheckBox(tr("包括子目录"));
    cbIncludeSubDir->setObjectName(QStringLiteral("cbIncludeSubDir"));
    cbIncludeSubDir->setChecked(defaults.IncludeSubFolders);
    edtBookFileName = new QLineEdit(QDir(bookFolder).filePath(QStringLiteral("new.obk")));
    edtBookFileName->setObjectName(QStringLiteral("edtBookFileName"));
    edtMaxPly = Spin("edtMaxPly", book_limits::kMaxPly, defaults.MaxPly);
    edtMinMoveCount = Spin("edtMinMoveCount", book_limits::kMinGameLength, defaults.MinGameLength);
    rbExcludeNoResultGame = new QRadioButton(tr("过滤掉结果不详的棋谱"));
    rbExcludeNoResultGame->setObjectName(QStringLiteral("rbExcludeNoResultGame"));
    rbNoResultGameIsDraw = new QRadioButton(tr("结果不详的棋谱当和棋处理"));
    rbNoResultGameIsDraw->setObjectName(QStringLiteral("rbNoResultGameIsDraw"));
    (defaults.UnknownIsDraw ? rbNoResultGameIsDraw : rbExcludeNoResultGame)->setChecked(true);
    cbIgnoreDuplicates = new QCheckBox(tr("忽略重复棋谱"));
    cbIgnoreDuplicates->setObjectName(QStringLiteral("cbIgnoreDuplicates"));
    cbIgnoreDuplicates->setChecked(defaults.IgnoreDuplicates);

    auto* source = new QGridLayout;
    source->addWidget(new QLabel(tr("棋谱目录")), 0, 0);
    source->addWidget(edtQipuDir, 0, 1);
    source->addWidget(btnSelectDir, 0, 2);
    source->addWidget(cbIncludeSubDir, 1, 1);
    source->addWidget(new QLabel(tr("开局库文件")), 2, 0);
    source->addWidget(edtBookFileName, 2, 1, 1, 2);
    auto* lengths = new QFormLayout;
    lengths->addRow(tr("提取步数"), edtMaxPly);
    lengths->addRow(tr("棋谱至少步数"), edtMinMoveCount);
    auto* games = new QVBoxLayout;
    games->addLayout(lengths);
    games->addWidget(rbExcludeNoResultGame);
    games->addWidget(rbNoResultGameIsDraw);
    games->addWidget(cbIgnoreDuplicates);

    const char* groupNames[] = {"gb1", "gb2", "gb3"};
    const QString captions[] = {tr("第1~2步的过滤条件"), tr("3~10步的过滤条件"),
                                tr("11步以后的过滤条件")};
    auto* bands = new QHBoxLayout;
    for (size_t band = 0; band < 3; ++band) {
        const TBookBand& values = defaults.Bands[band];
        const QString n = QString::number(band + 1);
        edtMinGame[band] = Spin(qPrintable(QStringLiteral("edtMinGame") + n),
                                book_limits::kMinGames, values.MinGames);
        edtMinWin[band] = Spin(qPrintable(QStringLiteral("edtMinWin") + n), book_limits::kMinWins,
                               values.MinWins);
        edtMinScore[band] = Spin(qPrintable(QStringLiteral("edtMinScore") + n),
                                 book_limits::kMinPoints, values.MinPoints);
        auto* group = new QGroupBox(captions[band]);
        group->setObjectName(QLatin1String(groupNames[band]));
        auto* form = new QFormLayout(group);
        form->addRow(tr("至少出现的盘数"), edtMinGame[band]);
        form->addRow(tr("至少赢盘数"), edtMinWin[band]);
        form->addRow(tr("至少分数(赢2分,和1分，输0分)"), edtMinScore[band]);
        bands->addWidget(group);
    }

    cxpbInfo = new QProgressBar;
    cxpbInfo->setObjectName(QStringLiteral("cxpbInfo"));
    cxpbInfo->setValue(0);
    memLog = new QPlainTextEdit;
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    memLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* logGroup = new QGroupBox(tr("制作过程信息"));
    (new QVBoxLayout(logGroup))->addWidget(memLog);

    btnMakeBook = new QPushButton(tr("开始制作"));
    btnMakeBook->setObjectName(QStringLiteral("btnMakeBook"));
    btnCancel = new QPushButton(tr("取消"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setEnabled(false);
    btnQuit = new QPushButton(tr("退出"));
    btnQuit->setObjectName(QStringLiteral("btnQuit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnMakeBook);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnQuit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(source);
    layout->addLayout(games);
    layout->addLayout(bands);
    layout->addWidget(cxpbInfo);
    layout->addWidget(logGroup, 1);
    layout->addLayout(buttons);
    resize(620, 560);

    connect(btnSelectDir, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, tr("选择制作开局库的棋谱目录"), edtQipuDir->text());
        if (!chosen.isEmpty())
            edtQipuDir->setText(QDir::toNativeSeparators(chosen));
    });
    connect(btnMakeBook, &QPushButton::clicked, this, &TfrmMakeBook::btnMakeBookClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMakeBook::btnCancelClick);
    connect(btnQuit, &QPushButton::clicked, this, &TfrmMakeBook::reject);
    connect(&FJob, &TBookBuildJob::LogAdded, memLog, &QPlainTextEdit::appendPlainText);
    connect(&FJob, &TBookBuildJob::Progressed, this, [this](int done, int total) {
        cxpbInfo->setRange(0, total);
        cxpbInfo->setValue(done);
    });
    connect(&FJob, &TBookBuildJob::Finished, this, &TfrmMakeBook::BuildFinished);
}

QSpinBox* TfrmMakeBook::Spin(const char* name, TBookSettingRange range, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(range.Min, range.Max);
    spin->setValue(value);
    return spin;
}

TBookBuildSettings TfrmMakeBook::Settings() const {
    TBookBuildSettings s;
    s.Folder = QDir::fromNativeSeparators(edtQipuDir->text().trimmed());
    s.IncludeSubFolders = cbIncludeSubDir->isChecked();
    s.BookPath = edtBookFileName->text().trimmed();
    s.MaxPly = edtMaxPly->value();
    s.MinGameLength = edtMinMoveCount->value();
    s.UnknownIsDraw = rbNoResultGameIsDraw->isChecked();
    s.IgnoreDuplicates = cbIgnoreDuplicates->isChecked();
    for (size_t band = 0; band < 3; ++band)
        s.Bands[band] = {edtMinGame[band]->value(), edtMinWin[band]->value(),
                         edtMinScore[band]->value()};
    return s;
}

void TfrmMakeBook::btnMakeBookClick() {
    memLog->clear();
    cxpbInfo->setValue(0);
    const TBookBuildSettings settings = Settings();
    if (!QFileInfo(settings.Folder).isDir()) {
        QMessageBox::critical(
            this, ErrorCaption(),
            tr("棋谱目录%1不存在。").arg(QDir::toNativeSeparators(settings.Folder)));
        return;
    }
    if (!FJob.Start(settings))
        return;
    FBookPath = settings.BookPath;
    btnMakeBook->setEnabled(false);
    btnCancel->setEnabled(true);
}

void TfrmMakeBook::btnCancelClick() {
    FJob.Cancel();
    btnCancel->setEnabled(false);
}

void TfrmMakeBook::BuildFinished(const TBookBuildReport& report) {
    btnCancel->setEnabled(false);
    // Another build may follow, with other settings or another file name.
    btnMakeBook->setEnabled(true);
    if (!report.Error.isEmpty()) {
        QMessageBox::critical(this, ErrorCaption(), report.Error);
        return;
    }
    if (report.Cancelled) {
        // The half-written file is gone, so another build can start.
        memLog->appendPlainText(tr("已取消, 未完成的开局库文件已删除."));
        return;
    }
    if (report.Files == 0)
        return; // nothing was found; the dialog stays as it was
    const QString warning = FewEnabledWarning(report);
    if (!warning.isEmpty())
        memLog->appendPlainText(warning);
    QStringList text{tr("制作完成！"), SummaryLine(report).trimmed()};
    if (!warning.isEmpty())
        text << warning;
    text << tr("现在就把它作为综合开局库使用吗?");
    QMessageBox box(QMessageBox::Question, MessageCaption(), text.join(QStringLiteral("\n\n")),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("bookMadeMessage"));
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes)
        Q_EMIT UseBookAsked(QFileInfo(FBookPath).absoluteFilePath());
}

void TfrmMakeBook::reject() {
    if (FJob.IsRunning()) {
        FJob.Cancel();
        FJob.Wait();
    }
    QDialog::reject();
}
