#pragma once

#include "link/scheme_editor.h"
#include "link/spy_highlight.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TMiniBoard;

// "增加方案" / "修改方案": one scheme's name and title keywords typed in, everything else
// calibrated with the spy. A thin view over TSchemeEditor.
class TfrmEditConfig : public QDialog {
    Q_OBJECT

public:
    TfrmEditConfig(const TConnConfig& record, const QString& linkConnection, ILinkScreen& screen,
                   QWidget* parent = nullptr);

    // Edits record in a modal dialog placed at topLeft; true, with record updated, on OK.
    static bool EditConfig(TConnConfig& record, const QString& linkConnection, ILinkScreen& screen,
                           QPoint topLeft, QWidget* parent);

    TSchemeEditor& Editor() { return FEditor; }
    QLabel* imgSpy;
    QLineEdit* edtProjName;
    QLineEdit* edtHwndCaption;
    TMiniBoard* MiniBoard;
    QPushButton* btnFind;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void btnOkClick();
    void btnFindClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSpyIcon(bool shown);

    TSchemeEditor FEditor;
    TSpyHighlight FHighlight;
};
