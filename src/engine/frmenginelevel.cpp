#include "engine/frmenginelevel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct TSpinText {
    const char* objectName;
    const char* label;
    const char* unit;
};

// One row per TEngineLevelEditor::TField, in its order.
constexpr TSpinText kSpinTexts[] = {
    {"cxseDepth", QT_TRANSLATE_NOOP("TfrmEngineLevel", "每步固定搜索层数"), ""},
    {"cxseSecPerMove", QT_TRANSLATE_NOOP("TfrmEngineLevel", "每步固定搜索时间"),
     QT_TRANSLATE_NOOP("TfrmEngineLevel", "秒")},
    {"cxseMinPerGame", QT_TRANSLATE_NOOP("TfrmEngineLevel", "包时"),
     QT_TRANSLATE_NOOP("TfrmEngineLevel", "分钟")},
    {"cxseIncSecPerMove", QT_TRANSLATE_NOOP("TfrmEngineLevel", "每步加时"),
     QT_TRANSLATE_NOOP("TfrmEngineLevel", "秒")},
    {"cxseDecSecPerMove", QT_TRANSLATE_NOOP("TfrmEngineLevel", "操作时间"),
     QT_TRANSLATE_NOOP("TfrmEngineLevel", "秒")},
    {"cxSecondTimeOutSpinEdit", QT_TRANSLATE_NOOP("TfrmEngineLevel", "读秒"),
     QT_TRANSLATE_NOOP("TfrmEngineLevel", "秒")},
    {"cxTimeOutSpinEdit", QT_TRANSLATE_NOOP("TfrmEngineLevel", "防超时"),
     QT_TRANSLATE_NOOP("TfrmEngineLevel", "秒(0不限时间)")},
};
static_assert(std::size(kSpinTexts) == int(TEngineLevelEditor::TField::Count));

constexpr const char* kLevelItems[TEngineLevelEditor::kPageCount] = {
    QT_TRANSLATE_NOOP("TfrmEngineLevel", "每步固定搜索层数"),
    QT_TRANSLATE_NOOP("TfrmEngineLevel", "每步固定搜索时间"),
    QT_TRANSLATE_NOOP("TfrmEngineLevel", "包干加秒制")};

const TSpinText& TextOf(TEngineLevelEditor::TField field) {
    return kSpinTexts[int(field)];
}

} // namespace

TfrmEngineLevel::TfrmEngineLevel(const TEngineLevel& level, QWidget* parent)
    : QDialog(parent), FEditor(level), FLevel(level) {
    setObjectName(QStringLiteral("frmEngineLevel"));
    setWindowTitle(tr("引擎水平"));

    auto* levelBox = new QGroupBox(this);
    levelBox->setObjectName(QStringLiteral("cxrgLevel"));
    auto* levelRow = new QHBoxLayout(levelBox); // three items in three columns
    FLevelGroup = new QButtonGroup(this);
    for (int page = 0; page < TEngineLevelEditor::kPageCount; ++page) {
        auto* item = new QRadioButton(tr(kLevelItems[page]), levelBox);
        FLevelGroup->addButton(item, page);
        levelRow->addWidget(item);
    }

    FPages = new QStackedWidget(this); // a page control whose tabs are hidden
    FPages->setObjectName(QStringLiteral("cxpcLevel"));
    FPages->addWidget(BuildPage("cxtsFixDepth", {TField::Depth}));
    FPages->addWidget(BuildPage("cxtsTimePerMove", {TField::SecPerMove}));
    FPages->addWidget(BuildPage("cxtsTimePerGame", {TField::MinPerGame, TField::IncSecPerMove,
                                                    TField::DecSecPerMove, TField::Byoyomi}));

    auto* timeOutRow = new QFormLayout;
    timeOutRow->addRow(tr(TextOf(TField::TimeOut).label), BuildSpin(TField::TimeOut));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEngineLevel::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmEngineLevel::reject);

    FRange = new QLabel(this);
    FRange->setObjectName(QStringLiteral("lblRange"));
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { ShowRange(now); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levelBox);
    layout->addWidget(FPages);
    layout->addLayout(timeOutRow);
    layout->addWidget(FRange);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FLevelGroup, &QButtonGroup::idClicked, this, &TfrmEngineLevel::ShowPage);
    FLevelGroup->button(FEditor.Page())->setChecked(true);
    FPages->setCurrentIndex(FEditor.Page());
}

TfrmEngineLevel::~TfrmEngineLevel() { disconnect(FFocusWatch); }

QWidget* TfrmEngineLevel::BuildPage(const char* name, std::initializer_list<TField> fields) {
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(page);
    for (const TField field : fields)
        form->addRow(tr(TextOf(field).label), BuildSpin(field));
    return page;
}

QSpinBox* TfrmEngineLevel::BuildSpin(TField field) {
    auto* spin = new QSpinBox(this);
    const QString unit = tr(TextOf(field).unit);
    spin->setObjectName(QString::fromLatin1(TextOf(field).objectName));
    const TEngineLevelEditor::TRange range = TEngineLevelEditor::Range(field);
    spin->setRange(range.Min, range.Max);
    spin->setValue(FEditor.Value(field));
    if (!unit.isEmpty())
        spin->setSuffix(QLatin1Char(' ') + unit);
    spin->setToolTip(tr("%1 到 %2").arg(range.Min).arg(range.Max));
    spin->setProperty("levelField", int(field));
    // Every change is posted to the editor at once, not only when the spin edit loses focus.
    connect(spin, &QSpinBox::valueChanged, this,
            [this, field](int value) { FEditor.SetValue(field, value); });
    return spin;
}

void TfrmEngineLevel::ShowRange(QWidget* focus) {
    for (QWidget* at = focus; at != nullptr && at != this; at = at->parentWidget()) {
        const QVariant field = at->property("levelField");
        if (!field.isValid())
            continue;
        const TSpinText& text = TextOf(TField(field.toInt()));
        const TEngineLevelEditor::TRange range = TEngineLevelEditor::Range(TField(field.toInt()));
        FRange->setText(tr("%1: %2 到 %3 %4")
                            .arg(tr(text.label))
                            .arg(range.Min)
                            .arg(range.Max)
                            .arg(tr(text.unit))
                            .trimmed());
        return;
    }
}

void TfrmEngineLevel::ShowPage(int page) {
    FEditor.SetPage(page);
    FPages->setCurrentIndex(FEditor.Page());
}

void TfrmEngineLevel::accept() {
    FLevel = FEditor.Accept();
    QDialog::accept();
}

bool TfrmEngineLevel::Edit(TEngineLevel& level, QWidget* parent) {
    TfrmEngineLevel dialog(level, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    level = dialog.Level();
    return true;
}
