#pragma once

#include "engine/engine_option_set.h"

#include <QDialog>
#include <QHash>

// The engine options dialog: one editor per option the engine declared, by its type (spin box,
// check box, combo box, text field, button), with its range and default. A thin view over a
// copy of a TEngineOptionSet; OK commits the edited values to the copy.
class TfrmEngineOptions : public QDialog {
    Q_OBJECT

public:
    TfrmEngineOptions(const QString& engineName, const TEngineOptionSet& options,
                      QWidget* parent = nullptr);

    // The options as edited (valid after OK).
    const TEngineOptionSet& Options() const { return FOptions; }
    // The editor of an option by its name, or nullptr.
    QWidget* Editor(const QString& name) const { return FEditors.value(name.toLower()); }

    void accept() override;

Q_SIGNALS:
    // A button option was pressed: it acts at once on the running engine.
    void ButtonPressed(const QString& name);

private:
    QWidget* BuildEditor(const TEngineOptionSet::TEntry& entry);
    void ShowValue(const TEngineOptionSet::TEntry& entry, const QString& value);
    QString EditedValue(const TEngineOptionSet::TEntry& entry) const;
    void RestoreDefaults();

    TEngineOptionSet FOptions;
    QHash<QString, QWidget*> FEditors; // by lower-cased option name
};
