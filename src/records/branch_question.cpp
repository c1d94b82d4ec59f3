#include "records/branch_question.h"

#include "config/message_captions.h"

#include <QCheckBox>

TBranchQuestion::TBranchQuestion(QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("BranchQuestion"));
    setIcon(QMessageBox::Question);
    setWindowTitle(MessageCaption());
    setText(tr("这步棋不同于棋谱中的下一步。"));
    FVariation = addButton(tr("添加变着"), QMessageBox::AcceptRole);
    FOverwrite = addButton(tr("覆盖后续着法"), QMessageBox::DestructiveRole);
    addButton(tr("取消"), QMessageBox::RejectRole);
    // Adding keeps everything: the safe default.
    setDefaultButton(FVariation);
    FDontAsk = new QCheckBox(tr("不再询问"), this);
    setCheckBox(FDontAsk);
}

TBranchChoice TBranchQuestion::Choice() const {
    if (clickedButton() == FVariation)
        return TBranchChoice::Variation;
    if (clickedButton() == FOverwrite)
        return TBranchChoice::Overwrite;
    return TBranchChoice::Cancel;
}

TBranchChoice TBranchQuestion::Ask(QWidget* parent, bool& remember) {
    TBranchQuestion question(parent);
    question.exec();
    const TBranchChoice choice = question.Choice();
    remember = choice != TBranchChoice::Cancel && question.FDontAsk->isChecked();
    return choice;
}
