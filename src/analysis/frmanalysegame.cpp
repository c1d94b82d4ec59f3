#include "analysis/frmanalysegame.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

enum TRangeChoice { WholeGame, FromCurrent, RedOnly, BlackOnly };

QString TimeText(qint64 ms) {
    const qint64 seconds = (ms + 999) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TfrmAnalyseGame::TfrmAnalyseGame(const TccPosition& game, TMoveTree tree, int currentPly,
                                 TAnalysisEngine engine, QWidget* parent)
    : QDialog(parent), FSession(game, std::move(tree)), FEngine(std::move(engine)),
      FCurrentPly(currentPly) {
    setObjectName(QStringLiteral("frmAnalyseGame"));
    setWindowTitle(tr("分析棋局"));

    auto* byDepth = new QRadioButton(tr("每步深度"), this);
    auto* byTime = new QRadioButton(tr("每步时间(秒)"), this);
    byDepth->setChecked(true);
    FLimitKind = new QButtonGroup(this);
    FLimitKind->addButton(byDepth, 0);
    FLimitKind->addButton(byTime, 1);
    FDepth = new QSpinBox(this);
    FDepth->setObjectName(QStringLiteral("depth"));
    FDepth->setRange(1, 99);
    FDepth->setValue(12);
    FSeconds = new QDoubleSpinBox(this);
    FSeconds->setObjectName(QStringLiteral("seconds"));
    FSeconds->setRange(0.1, 3600);
    FSeconds->setValue(1.0);
    FRange = new QComboBox(this);
    FRange->setObjectName(QStringLiteral("range"));
    FRange->addItems({tr("整局"), tr("从当前着法起"), tr("只分析红方"), tr("只分析黑方")});
    FProcesses = new QSpinBox(this);
    FProcesses->setObjectName(QStringLiteral("processes"));
    FProcesses->setRange(1, 256);
    FProcesses->setValue(std::max(1, QThread::idealThreadCount()));

    auto* form = new QFormLayout;
    form->addRow(byDepth, FDepth);
    form->addRow(byTime, FSeconds);
    form->addRow(tr("范围"), FRange);
    form->addRow(tr("引擎进程数"), FProcesses);

    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("progress"));
    FProgress->setRange(0, 1);
    FProgress->setValue(0);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("status"));

    FStart = new QPushButton(tr("开始"), this);
    FStart->setObjectName(QStringLiteral("start"));
    FStop = new QPushButton(tr("停止"), this);
    FStop->setObjectName(QStringLiteral("stop"));
    FClose = new QPushButton(tr("关闭"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FStart);
    buttons->addWidget(FStop);
    buttons->addWidget(FClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FProgress);
    layout->addWidget(FStatus);
    layout->addLayout(buttons);

    connect(FStart, &QPushButton::clicked, this, &TfrmAnalyseGame::StartAnalysis);
    connect(FStop, &QPushButton::clicked, this, &TfrmAnalyseGame::StopAnalysis);
    connect(FClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(&FSession, &TAnalysisSession::Progress, this, &TfrmAnalyseGame::ShowProgress);
    connect(&FSession, &TAnalysisSession::Finished, this, &TfrmAnalyseGame::RunFinished);
    connect(&FSession, &TAnalysisSession::Failed, this,
            [this](const QString& message) { QMessageBox::warning(this, windowTitle(), message); });
    SetRunning(false);
}

TAnalysisLimit TfrmAnalyseGame::Limit() const {
    if (FLimitKind->checkedId() == 1)
        return {0, std::max(1, int(FSeconds->value() * 1000))};
    return {FDepth->value(), 0};
}

TAnalysisRange TfrmAnalyseGame::Range() const {
    switch (FRange->currentIndex()) {
    case FromCurrent:
        return {FCurrentPly + 1, -1};
    case RedOnly:
        return {1, tcc::kRed};
    case BlackOnly:
        return {1, tcc::kBlack};
    default:
        return {};
    }
}

int TfrmAnalyseGame::Processes() const {
    return FProcesses->value();
}

void TfrmAnalyseGame::StartAnalysis() {
    if (FSession.IsRunning())
        return;
    SetRunning(true);
    FProgress->setRange(0, 1);
    FProgress->setValue(0);
    FStatus->clear();
    FSession.Start(FEngine, Limit(), Range(), Processes());
}

void TfrmAnalyseGame::StopAnalysis() {
    FSession.Stop();
}

void TfrmAnalyseGame::ShowProgress(int done, int total, int ply, qint64 msLeft) {
    FProgress->setRange(0, std::max(1, total));
    FProgress->setValue(done);
    const TAnalysisGame& game = FSession.Game();
    const QString move = ply > 0 ? QString::fromStdString(game.Texts[size_t(ply - 1)]) : QString();
    FStatus->setText(tr("正在分析第%1步 %2, 剩余时间 %3").arg(ply).arg(move, TimeText(msLeft)));
}

void TfrmAnalyseGame::RunFinished(bool stopped) {
    SetRunning(false);
    if (!stopped) {
        FProgress->setRange(0, 1);
        FProgress->setValue(1);
    }
    FStatus->setText(stopped ? tr("已停止") : tr("分析完成"));
    Q_EMIT Analysed();
}

void TfrmAnalyseGame::SetRunning(bool running) {
    FStart->setEnabled(!running);
    FStop->setEnabled(running);
    FClose->setEnabled(!running);
    FDepth->setEnabled(!running);
    FSeconds->setEnabled(!running);
    FRange->setEnabled(!running);
    FProcesses->setEnabled(!running);
}
