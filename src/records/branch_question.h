#pragma once

#include "game/game_hooks.h"

#include <QMessageBox>
#include <QPushButton>

class QCheckBox;

// The question asked when a move is made from an earlier position: add a variation, overwrite
// the rest of the game, or cancel the move; "不再询问" keeps the answer for the next ones.
class TBranchQuestion : public QMessageBox {
    Q_OBJECT

public:
    explicit TBranchQuestion(QWidget* parent = nullptr);

    QPushButton* VariationButton() const { return FVariation; }
    QPushButton* OverwriteButton() const { return FOverwrite; }
    QCheckBox* DontAskAgain() const { return FDontAsk; }
    // The answer once the box was closed; closing it otherwise cancels.
    TBranchChoice Choice() const;

    // Shows the question modally.
    static TBranchChoice Ask(QWidget* parent, bool& remember);

private:
    QPushButton* FVariation;
    QPushButton* FOverwrite;
    QCheckBox* FDontAsk;
};
