#pragma once

#include "engine/enginelevel_editor.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QSpinBox;
class QStackedWidget;

// The level dialog: a radio group choosing one of three pages with hidden tabs, the spin edits
// of each page and the time-out below them. A thin view over TEngineLevelEditor.
class TfrmEngineLevel : public QDialog {
    Q_OBJECT

public:
    explicit TfrmEngineLevel(const TEngineLevel& level, QWidget* parent = nullptr);
    ~TfrmEngineLevel() override;

    // Runs the dialog on a copy of the level; on OK writes the result back and returns true,
    // otherwise leaves the level untouched.
    static bool Edit(TEngineLevel& level, QWidget* parent = nullptr);

    const TEngineLevelEditor& Editor() const { return FEditor; }
    // The confirmed level (valid after OK).
    const TEngineLevel& Level() const { return FLevel; }

    void accept() override;

private:
    using TField = TEngineLevelEditor::TField;

    QWidget* BuildPage(const char* name, std::initializer_list<TField> fields);
    QSpinBox* BuildSpin(TField field);
    void ShowPage(int page);
    // The range of the field being edited, under the fields: a number out of it is not taken.
    void ShowRange(QWidget* focus);

    TEngineLevelEditor FEditor;
    TEngineLevel FLevel;
    QButtonGroup* FLevelGroup = nullptr;
    QStackedWidget* FPages = nullptr;
    QLabel* FRange = nullptr;
    // The application's focus signal outlives this part of the dialog: QWidget's destructor hides
    // the dialog and moves the focus, which must not reach ShowRange any more.
    QMetaObject::Connection FFocusWatch;
};
