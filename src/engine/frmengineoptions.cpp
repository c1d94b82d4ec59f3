#include "engine/frmengineoptions.h"

#include "config/message_captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

int ToInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QString Hint(const TEngineOptionSet::TEntry& entry) {
    const TEngineOption& option = entry.Option;
    if (entry.Managed)
        return QCoreApplication::translate("TfrmEngineOptions", "由程序设置");
    switch (option.Type) {
    case TEngineOptionType::Spin:
        return QCoreApplication::translate("TfrmEngineOptions", "默认值 %1, 范围 %2 至 %3")
            .arg(option.Default)
            .arg(option.Min)
            .arg(option.Max);
    case TEngineOptionType::Button:
        return QCoreApplication::translate("TfrmEngineOptions", "立即发送给引擎");
    case TEngineOptionType::String:
        return QCoreApplication::translate("TfrmEngineOptions", "默认值 \"%1\"")
            .arg(option.Default);
    default:
        return QCoreApplication::translate("TfrmEngineOptions", "默认值 %1").arg(option.Default);
    }
}

} // namespace

TfrmEngineOptions::TfrmEngineOptions(const QString& engineName, const TEngineOptionSet& options,
                                     QWidget* parent)
    : QDialog(parent), FOptions(options) {
    setObjectName(QStringLiteral("frmEngineOptions"));
    setWindowTitle(tr("引擎参数 - %1").arg(engineName));

    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    for (const TEngineOptionSet::TEntry& entry : FOptions.Entries()) {
        QWidget* editor = BuildEditor(entry);
        editor->setToolTip(Hint(entry));
        editor->setEnabled(!entry.Managed);
        if (entry.Option.Type == TEngineOptionType::Button)
            form->addRow(QString(), editor);
        else
            form->addRow(entry.Option.Name, editor);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(tr("恢复默认值"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &TfrmEngineOptions::RestoreDefaults);

    auto* layout = new QVBoxLayout(this);
    if (FOptions.Entries().isEmpty())
        layout->addWidget(new QLabel(tr("引擎没有声明任何参数."), this));
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(480, 560);
}

QWidget* TfrmEngineOptions::BuildEditor(const TEngineOptionSet::TEntry& entry) {
    const TEngineOption& option = entry.Option;
    QWidget* editor = nullptr;
    switch (option.Type) {
    case TEngineOptionType::Spin: {
        auto* spin = new QSpinBox;
        spin->setRange(ToInt(option.Min), ToInt(option.Max));
        editor = spin;
        break;
    }
    case TEngineOptionType::Check:
        editor = new QCheckBox;
        break;
    case TEngineOptionType::Combo: {
        auto* combo = new QComboBox;
        combo->addItems(option.Vars);
        editor = combo;
        break;
    }
    case TEngineOptionType::String:
        editor = new QLineEdit;
        break;
    case TEngineOptionType::Button: {
        auto* button = new QPushButton(option.Name);
        const QString name = option.Name;
        connect(button, &QPushButton::clicked, this, [this, name] { Q_EMIT ButtonPressed(name); });
        editor = button;
        break;
    }
    }
    editor->setObjectName(QStringLiteral("option ") + option.Name);
    FEditors.insert(option.Name.toLower(), editor);
    ShowValue(entry, entry.Value);
    return editor;
}

void TfrmEngineOptions::ShowValue(const TEngineOptionSet::TEntry& entry, const QString& value) {
    QWidget* editor = FEditors.value(entry.Option.Name.toLower());
    if (!editor)
        return;
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(ToInt(value.toLongLong()));
    else if (auto* check = qobject_cast<QCheckBox*>(editor))
        check->setChecked(value == u"true");
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(int(entry.Option.Vars.indexOf(value)));
    else if (auto* text = qobject_cast<QLineEdit*>(editor))
        text->setText(value);
}

QString TfrmEngineOptions::EditedValue(const TEngineOptionSet::TEntry& entry) const {
    QWidget* editor = FEditors.value(entry.Option.Name.toLower());
    if (auto* spin = qobject_cast<QSpinBox*>(editor))
        return QString::number(spin->value());
    if (auto* check = qobject_cast<QCheckBox*>(editor))
        return check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* text = qobject_cast<QLineEdit*>(editor))
        return text->text();
    return entry.Value;
}

void TfrmEngineOptions::RestoreDefaults() {
    for (const TEngineOptionSet::TEntry& entry : FOptions.Entries()) {
        if (!entry.Managed)
            ShowValue(entry, entry.Option.Default);
    }
}

void TfrmEngineOptions::accept() {
    TEngineOptionSet edited = FOptions;
    const QList<TEngineOptionSet::TEntry>& entries = edited.Entries();
    for (int i = 0; i < entries.size(); ++i) {
        const TEngineOptionSet::TEntry& entry = entries[i];
        if (entry.Managed || entry.Option.Type == TEngineOptionType::Button)
            continue;
        const QString value = EditedValue(entry);
        if (value == entry.Value)
            continue;
        if (const QString error = edited.SetValue(i, value); !error.isEmpty()) {
            QMessageBox::warning(this, MessageCaption(), error);
            return;
        }
    }
    FOptions = edited;
    QDialog::accept();
}
