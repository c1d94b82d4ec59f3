#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QTableView;
class TGameListFilter;
class TGameListModel;
struct TPgnIndex;

// "选择对局": the games of a multi-game file with a filter box; the game chosen (double-click or
// OK) is opened.
class TfrmGameList : public QDialog {
    Q_OBJECT

public:
    TfrmGameList(const TPgnIndex& index, const QString& fileName, QWidget* parent = nullptr);

    QLineEdit* FilterBox() const { return edtFilter; }
    QTableView* Grid() const { return grdGames; }
    // The game (from 0) of the selected row, or -1.
    int ChosenGame() const;

    // The game chosen, or none when the dialog was cancelled.
    static std::optional<int> Choose(const TPgnIndex& index, const QString& fileName,
                                     QWidget* parent);

private:
    TGameListModel* FModel;
    TGameListFilter* FFilter;
    QLineEdit* edtFilter;
    QTableView* grdGames;
};
