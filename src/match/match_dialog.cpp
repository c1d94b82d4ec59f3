#include "match/match_dialog.h"

#include "config/message_captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

enum EngineColumn { kName, kCommand, kSettings };

// The proto= word of the configured engine's protocol.
QString ProtocolWord(TEngineProtocol protocol) {
    switch (protocol) {
    case TEngineProtocol::Uci:
        return QStringLiteral("proto=uci");
    case TEngineProtocol::Native:
        return QStringLiteral("proto=ucci");
    case TEngineProtocol::Fairy:
        return QStringLiteral("proto=fairy");
    case TEngineProtocol::Auto:
        break;
    }
    return QString();
}

// A program path as a command: quoted when it holds blanks or quotes.
QString CommandOf(const QString& program) {
    if (!program.contains(QRegularExpression(QStringLiteral("[\\s\"'\\\\]"))))
        return program;
    QString quoted = program;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TMatchDialog::TMatchDialog(const QString& engineProgram, TEngineProtocol protocol,
                           const QString& dataFolder, const QString& programFolder,
                           QWidget* parent)
    : QDialog(parent), FDataFolder(dataFolder), FProgramFolder(programFolder) {
    setObjectName(QStringLiteral("MatchDialog"));
    setWindowTitle(tr("引擎比赛"));

    FEngines = new QTableWidget(0, 3);
    FEngines->setObjectName(QStringLiteral("tblEngines"));
    FEngines->setHorizontalHeaderLabels({tr("名称"), tr("命令"), tr("设置")});
    FEngines->horizontalHeader()->setSectionResizeMode(kCommand, QHeaderView::Stretch);
    FEngines->setColumnWidth(kName, 160);
    FEngines->setColumnWidth(kSettings, 200);
    FEngines->verticalHeader()->hide();
    FEngines->setToolTip(tr("设置: depth=N, nodes=N, st=秒, tc=[步数/]分钟[+加秒], proto=, option.名称=值"));
    if (!engineProgram.isEmpty()) {
        const QString name = QFileInfo(engineProgram).completeBaseName();
        const QString proto = ProtocolWord(protocol);
        AddEngineRow(name + QStringLiteral(" 1"), CommandOf(engineProgram),
                     (proto + QStringLiteral(" st=1")).trimmed());
        AddEngineRow(name + QStringLiteral(" 2"), CommandOf(engineProgram),
                     (proto + QStringLiteral(" st=1")).trimmed());
    }
    QPushButton* add = Button(tr("添加引擎..."), "btnAddEngine");
    QPushButton* remove = Button(tr("删除引擎"), "btnRemoveEngine");
    connect(add, &QPushButton::clicked, this, &TMatchDialog::AddEngineFile);
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const int row = FEngines->currentRow(); row >= 0)
            FEngines->removeRow(row);
    });
    auto* engineButtons = new QHBoxLayout;
    engineButtons->addWidget(add);
    engineButtons->addWidget(remove);
    engineButtons->addStretch();

    FGames = new QSpinBox;
    FGames->setObjectName(QStringLiteral("spnGames"));
    FGames->setRange(1, 100000);
    FGames->setValue(10);
    FRepeat = new QCheckBox(tr("每个开局交换先后各下一局"));
    FRepeat->setObjectName(QStringLiteral("chkRepeat"));
    FRepeat->setChecked(true);
    FConcurrency = new QSpinBox;
    FConcurrency->setObjectName(QStringLiteral("spnConcurrency"));
    // Each game runs two engines.
    FConcurrency->setRange(1, std::max(1, QThread::idealThreadCount() / 2));
    FOpenings = new QComboBox;
    FOpenings->setObjectName(QStringLiteral("cmbOpenings"));
    FOpenings->addItems({tr("内置开局库"), tr("开局库文件"), tr("EPD或PGN文件"), tr("初始局面")});
    FOpeningFile = new QLineEdit;
    FOpeningFile->setObjectName(QStringLiteral("edtOpeningFile"));
    QPushButton* browseOpenings = Button(tr("浏览..."), "btnBrowseOpenings");
    connect(browseOpenings, &QPushButton::clicked, this, &TMatchDialog::BrowseOpenings);
    FBookDepth = new QSpinBox;
    FBookDepth->setObjectName(QStringLiteral("spnBookDepth"));
    FBookDepth->setRange(0, 40);
    FBookDepth->setValue(8);
    FPgnOut = new QLineEdit(QDir(dataFolder).filePath(QStringLiteral("match.pgn")));
    FPgnOut->setObjectName(QStringLiteral("edtPgnOut"));
    QPushButton* browsePgn = Button(tr("浏览..."), "btnBrowsePgn");
    connect(browsePgn, &QPushButton::clicked, this, &TMatchDialog::BrowsePgn);

    auto* openingFile = new QHBoxLayout;
    openingFile->addWidget(FOpeningFile);
    openingFile->addWidget(browseOpenings);
    auto* pgnFile = new QHBoxLayout;
    pgnFile->addWidget(FPgnOut);
    pgnFile->addWidget(browsePgn);
    auto* form = new QFormLayout;
    form->addRow(tr("每对引擎的局数:"), FGames);
    form->addRow(QString(), FRepeat);
    form->addRow(tr("同时对局:"), FConcurrency);
    form->addRow(tr("开局:"), FOpenings);
    form->addRow(tr("开局文件:"), openingFile);
    form->addRow(tr("开局库步数:"), FBookDepth);
    form->addRow(tr("PGN文件:"), pgnFile);

    FResults = new QTableView;
    FResults->setObjectName(QStringLiteral("tblResults"));
    FResults->setModel(&FTable);
    FResults->verticalHeader()->hide();
    FResults->horizontalHeader()->setStretchLastSection(true);
    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("lblStatus"));

    FStart = Button(tr("开始"), "btnStart");
    FStop = Button(tr("停止"), "btnStop");
    QPushButton* close = Button(tr("关闭"), "btnClose");
    connect(FStart, &QPushButton::clicked, this, &TMatchDialog::StartMatch);
    connect(FStop, &QPushButton::clicked, &FSession, &TMatchSession::Stop);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FStatus, 1);
    buttons->addWidget(FStart);
    buttons->addWidget(FStop);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FEngines);
    layout->addLayout(engineButtons);
    layout->addLayout(form);
    layout->addWidget(FResults);
    layout->addLayout(buttons);

    connect(&FSession, &TMatchSession::GameFinished, this, &TMatchDialog::GameFinished);
    connect(&FSession, &TMatchSession::Finished, this, &TMatchDialog::MatchFinished);
    UpdateButtons();
    resize(720, 560);
}

void TMatchDialog::AddEngineRow(const QString& name, const QString& command,
                                const QString& settings) {
    const int row = FEngines->rowCount();
    FEngines->insertRow(row);
    FEngines->setItem(row, kName, new QTableWidgetItem(name));
    FEngines->setItem(row, kCommand, new QTableWidgetItem(command));
    FEngines->setItem(row, kSettings, new QTableWidgetItem(settings));
}

void TMatchDialog::AddEngineFile() {
    const QString file = QFileDialog::getOpenFileName(this, tr("选择引擎"), FProgramFolder);
    if (!file.isEmpty())
        AddEngineRow(QFileInfo(file).completeBaseName(), CommandOf(file), QStringLiteral("st=1"));
}

void TMatchDialog::BrowseOpenings() {
    const bool book = FOpenings->currentIndex() == int(TOpeningChoice::Book);
    const QString file = QFileDialog::getOpenFileName(
        this, tr("开局文件"), FDataFolder,
        book ? tr("开局库 (*.obk)") : tr("开局 (*.epd *.pgn)"));
    if (!file.isEmpty())
        FOpeningFile->setText(file);
}

void TMatchDialog::BrowsePgn() {
    const QString file =
        QFileDialog::getSaveFileName(this, tr("PGN文件"), FPgnOut->text(), tr("PGN (*.pgn)"));
    if (!file.isEmpty())
        FPgnOut->setText(file);
}

TMatchForm TMatchDialog::Form() const {
    TMatchForm form;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = FEngines->item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < FEngines->rowCount(); ++row)
        form.Engines.append({text(row, kName), text(row, kCommand), text(row, kSettings)});
    form.Games = FGames->value();
    form.Repeat = FRepeat->isChecked();
    form.Concurrency = FConcurrency->value();
    form.Openings = TOpeningChoice(FOpenings->currentIndex());
    form.OpeningFile = FOpeningFile->text().trimmed();
    form.BookDepth = FBookDepth->value();
    form.PgnOut = FPgnOut->text().trimmed();
    form.WorkingFolder = FDataFolder;
    form.ProgramFolder = FProgramFolder;
    return form;
}

void TMatchDialog::StartMatch() {
    TMatchOptions options;
    QString error;
    if (!MatchOptionsFromForm(Form(), options, error)) {
        QMessageBox::warning(this, MessageCaption(), error);
        return;
    }
    QStringList names;
    for (const TMatchEngineSpec& engine : options.Engines)
        names << engine.Name;
    FTable.SetResults(names, {});
    FStatus->setText(tr("比赛进行中..."));
    FSession.Start(options);
    UpdateButtons();
}

void TMatchDialog::GameFinished(const TMatchGameResult& game) {
    const TMatchOptions& options = FSession.Options();
    QStringList names;
    for (const TMatchEngineSpec& engine : options.Engines)
        names << engine.Name;
    FTable.SetResults(names, FSession.Games());
    FStatus->setText(tr("第%1局: %2 - %3  %4 (%5)")
                         .arg(game.Round)
                         .arg(names[game.RedEngine], names[game.BlackEngine],
                              QString::fromLatin1(ResultText(game.Result)), game.Termination));
}

void TMatchDialog::MatchFinished(bool ok, const QString& error) {
    FStatus->setText(tr("比赛结束, 共%1局").arg(FSession.Games().size()));
    UpdateButtons();
    if (!ok)
        QMessageBox::warning(this, MessageCaption(), error);
}

void TMatchDialog::UpdateButtons() {
    const bool running = FSession.IsRunning();
    FStart->setEnabled(!running);
    FStop->setEnabled(running);
    FEngines->setEnabled(!running);
}
