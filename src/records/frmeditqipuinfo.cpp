#include "records/frmeditqipuinfo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

TfrmEditQipuInfo::TfrmEditQipuInfo(const TQipuInfo& info, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEditQipuInfo"));
    setWindowTitle(tr("编辑棋谱信息"));
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, tr("棋谱信息"));
    FForm = new QFormLayout(page);
    edtEvent = AddEdit("edtEvent", tr("赛事"), info.Event);
    edtDate = AddEdit("edtDate", tr("日期"), info.Date);
    edtRound = AddEdit("edtRound", tr("轮次"), info.Round);
    edtSite = AddEdit("edtSite", tr("地点"), info.Site);
    edtRed = AddEdit("edtRed", tr("红方"), info.Red);
    edtRedTeam = AddEdit("edtRedTeam", tr("红队"), info.RedTeam);
    edtBlack = AddEdit("edtBlack", tr("黑方"), info.Black);
    edtBlackTeam = AddEdit("edtBlackTeam", tr("黑队"), info.BlackTeam);

    auto* results = new QHBoxLayout;
    const char* names[] = {"rbWin", "rbDraw", "rbLost", "rbUnknow"};
    for (int i = 0; i < 4; ++i) {
        const auto result = static_cast<TQipuInfo::TResult>(i);
        auto* button = new QRadioButton(QLatin1String(TQipuInfo::ResultText(result)), page);
        button->setObjectName(QLatin1String(names[i]));
        button->setChecked(result == info.Result);
        results->addWidget(button);
        FResultButtons[size_t(i)] = button;
    }
    FForm->addRow(tr("结果"), results);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QLineEdit* TfrmEditQipuInfo::AddEdit(const char* name, const QString& label, const QString& text) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(QLatin1String(name));
    // Room for a long event name in either script, and for the text it starts with up to twice
    // that; the frame and text margins take a few pixels.
    const int character = edit->fontMetrics().horizontalAdvance(u'中');
    edit->setMinimumWidth(
        std::clamp(edit->fontMetrics().horizontalAdvance(text) + 12, 20 * character, 40 * character));
    FForm->addRow(label, edit);
    return edit;
}

TQipuInfo TfrmEditQipuInfo::Info() const {
    TQipuInfo info;
    info.Event = edtEvent->text();
    info.Date = edtDate->text();
    info.Round = edtRound->text();
    info.Site = edtSite->text();
    info.Red = edtRed->text();
    info.RedTeam = edtRedTeam->text();
    info.Black = edtBlack->text();
    info.BlackTeam = edtBlackTeam->text();
    for (int i = 0; i < 4; ++i)
        if (FResultButtons[size_t(i)]->isChecked())
            info.Result = static_cast<TQipuInfo::TResult>(i);
    return info;
}

bool TfrmEditQipuInfo::Edit(TQipuInfo& info, QWidget* parent) {
    TfrmEditQipuInfo dialog(info, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    info = dialog.Info();
    return true;
}
