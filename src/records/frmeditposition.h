#pragma once

#include "records/position_editor.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QRadioButton;
class TccBoard;
class TccBox;
class TccResource;

// "编辑局面": a board and a piece box over a position editor; returns the arrangement as FEN.
// "确定" refuses, with a message, an arrangement that cannot be played and keeps the dialog open.
class TfrmEditPosition : public QDialog {
    Q_OBJECT

public:
    TfrmEditPosition(const std::string& fen, const TccResource& resource,
                     QWidget* parent = nullptr);

    const TPositionEditor& Editor() const { return FEditor; }
    TccBoard* Board() const { return ccBoard; }
    TccBox* Box() const { return ccBox; }

    // The edited FEN (board, blank, side letter) when the user pressed "确定".
    static std::optional<std::string> EditPosition(const std::string& fen,
                                                   const TccResource& resource, QWidget* parent);

private:
    QWidget* BuildButtons();
    // Copies the editor's state into board, box and side buttons.
    void ShowPieces();
    void btnOkClick();

    TPositionEditor FEditor;
    TccBoard* ccBoard;
    TccBox* ccBox;
    QCheckBox* cbReverse;
    std::array<QRadioButton*, 2> FPlayerButtons{};
};
