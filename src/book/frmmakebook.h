#pragma once

#include "book/book_build_job.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The book maker "制作开局库": the settings of a build, its progress and log. A thin view over
// TBookBuildJob, which builds in a worker thread; "取消" stops the build and removes the
// half-written book file.
class TfrmMakeBook : public QDialog {
    Q_OBJECT

public:
    TfrmMakeBook(const QString& bookFolder, QWidget* parent = nullptr);

    // The settings as the controls give them.
    TBookBuildSettings Settings() const;
    TBookBuildJob& Job() { return FJob; }

    void btnMakeBookClick();
    void btnCancelClick();

Q_SIGNALS:
    // The user chose to use the book just built as the general book.
    void UseBookAsked(const QString& path);

protected:
    void reject() override; // closing cancels a running build first

private:
    QSpinBox* Spin(const char* name, TBookSettingRange range, int value);
    void BuildFinished(const TBookBuildReport& report);

    TBookBuildJob FJob;
    QString FBookPath; // the file of the running or last build
    QLineEdit* edtQipuDir;
    QPushButton* btnSelectDir;
    QCheckBox* cbIncludeSubDir;
    QLineEdit* edtBookFileName;
    QSpinBox* edtMaxPly;
    QSpinBox* edtMinMoveCount;
    QRadioButton* rbExcludeNoResultGame;
    QRadioButton* rbNoResultGameIsDraw;
    QCheckBox* cbIgnoreDuplicates;
    // Per band: least games, wins and points.
    std::array<QSpinBox*, 3> edtMinGame, edtMinWin, edtMinScore;
    QProgressBar* cxpbInfo;
    QPlainTextEdit* memLog;
    QPushButton* btnMakeBook;
    QPushButton* btnCancel;
    QPushButton* btnQuit;
};
