#pragma once

#include "records/qipuinfo.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;

// "编辑棋谱信息": edits a copy of the game information; the caller takes it on "确定".
class TfrmEditQipuInfo : public QDialog {
    Q_OBJECT

public:
    explicit TfrmEditQipuInfo(const TQipuInfo& info, QWidget* parent = nullptr);

    TQipuInfo Info() const;
    // True and `info` changed when the user pressed "确定".
    static bool Edit(TQipuInfo& info, QWidget* parent);

private:
    QLineEdit* AddEdit(const char* name, const QString& label, const QString& text);

    QLineEdit *edtEvent, *edtDate, *edtRound, *edtSite, *edtRed, *edtRedTeam, *edtBlack,
        *edtBlackTeam;
    // rbWin, rbDraw, rbLost, rbUnknow in the order of the results.
    std::array<QRadioButton*, 4> FResultButtons{};
    class QFormLayout* FForm = nullptr;
};
