#include "book/book_panel.h"

#include "game/gamecontroller.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kAlreadyThere = QT_TRANSLATE_NOOP("TBookPanel", "开局库已经有该着法!");
const char* const kBusyNotice = QT_TRANSLATE_NOOP("TBookPanel", "%1正被其他程序使用, 下一步再查");
const char* const kDeleteQuestion =
    QT_TRANSLATE_NOOP("TBookPanel", "确定要删除开局库着法 <%1> 吗?");

} // namespace

TBookPanel::TBookPanel(TGameController& game, IBookPrompts& prompts, QObject* parent)
    : QObject(parent), FGame(game), FPrompts(prompts) {
    FGame.SetBook(this);
}

TBookPanel::~TBookPanel() {
    FGame.SetBook(nullptr);
}

QStringList TBookPanel::OpenBooks(const QString& programFolder) {
    const QDir folder(programFolder);
    return FBooks.OpenBooks(folder.filePath(TOpenBooks::kGeneralFile), programFolder);
}

void TBookPanel::CloseBooks() {
    FBooks.CloseBooks();
}

QString TBookPanel::OpenBook(TBookRole role, const QString& path) {
    const QString message = FBooks.OpenBook(role, path);
    Q_EMIT BooksChanged();
    RefreshBookPanel();
    return message;
}

void TBookPanel::CloseBook(TBookRole role) {
    FBooks.CloseBook(role);
    Q_EMIT BooksChanged();
    RefreshBookPanel();
}

namespace {

struct TRoleName {
    TBookRole Role;
    const char* Name;
};
constexpr TRoleName kRoleNames[] = {
    {TBookRole::General, ""},
    {TBookRole::Red, QT_TRANSLATE_NOOP("TBookPanel", "红: ")},
    {TBookRole::Black, QT_TRANSLATE_NOOP("TBookPanel", "黑: ")},
};

} // namespace

QString TBookPanel::Title() const {
    QStringList names;
    for (const auto& [role, name] : kRoleNames) {
        if (const QString path = FBooks.BookPath(role); !path.isEmpty())
            names << (*name ? tr(name) : QString()) + QFileInfo(path).fileName();
    }
    QString title = names.isEmpty() ? tr("没有开局库") : names.join(QStringLiteral(", "));
    if (!FNotice.isEmpty())
        title += QStringLiteral(" - ") + FNotice;
    return title;
}

QString TBookPanel::Tip() const {
    QStringList lines;
    for (const auto& [role, name] : kRoleNames) {
        if (const QString path = FBooks.BookPath(role); !path.isEmpty())
            lines << (*name ? tr(name) : QString()) + QDir::toNativeSeparators(path);
    }
    return lines.join(u'\n');
}

void TBookPanel::Report(const QString& error) {
    if (!error.isEmpty())
        Q_EMIT ErrorRaised(error);
}

void TBookPanel::SetBookAuto(bool on) {
    FBooks.SetBookAuto(on);
    RefreshBookPanel();
}

void TBookPanel::RefreshBookPanel() {
    RefreshPanel(FGame.Position());
}

bool TBookPanel::HasBookFor(int side) const {
    return FBooks.IsBookUsable(side);
}

void TBookPanel::RefreshPanel(const TccPosition& position) {
    // When no book serves the side to move, the grid keeps what it showed.
    if (!FBooks.IsBookUsable(position.m_Side))
        return;
    const QString error = FBooks.LookupBookMoves(position);
    FModel.SetRows(FBooks.BookMoves(), position);
    Q_EMIT TypeCaptionChanged(FBooks.TypeCaption());
    // A locked book is told in the panel, not in a box: it is asked again at the next position.
    const QString notice = FBooks.BusyBook().isEmpty()
                               ? QString()
                               : tr(kBusyNotice).arg(QFileInfo(FBooks.BusyBook()).fileName());
    if (notice != FNotice) {
        FNotice = notice;
        Q_EMIT NoticeChanged(FNotice);
    }
    Report(error);
}

void TBookPanel::GameStarted() {
    // The grid is emptied even when no book serves the new game's side to move: the old
    // game's rows belong to a position that is gone.
    FModel.Clear();
    // Each game draws its own openings when variety is on.
    FBooks.SeedVariety(std::random_device()());
}

int TBookPanel::OwnBookPick(const TccPosition& position) {
    return FBooks.ChooseBookMove(position);
}

void TBookPanel::cxgvBookMoveCellDblClick(int row) {
    if (ValidRow(row))
        FGame.PlayChosenBookMove(FModel.Row(row).RealMove);
}

void TBookPanel::miEditBookMoveClick(int row) {
    if (!ValidRow(row))
        return;
    const TBookMoveEntry& entry = FModel.Row(row);
    TBookMoveStruct record{entry.KeyText(), FModel.MoveText(row), entry.StoredMove, entry.Score,
                           entry.Win,     entry.Draw,     entry.Lost,       entry.Enable,
                           entry.Flag,    entry.BookPath};
    if (!FPrompts.EditBookMove(record, false))
        return;
    if (const QString error = FBooks.UpdateBookMove(record); !error.isEmpty()) {
        Report(error);
        return;
    }
    // The grid shows the new numbers at once; the engine's list waits for the next lookup. The
    // grid may have been refilled while the dialog was open: then the row is no longer there.
    if (ValidRow(row) && FModel.Row(row).KeyText() == record.KeyText &&
        FModel.Row(row).StoredMove == record.StoredMove &&
        FModel.Row(row).BookPath == record.BookPath)
        FModel.SetNumbers(row, record);
}

void TBookPanel::miDeleteBookMoveClick(int row) {
    if (!ValidRow(row))
        return;
    const TBookMoveEntry entry = FModel.Row(row);
    if (!FPrompts.Confirm(tr(kDeleteQuestion).arg(FModel.MoveText(row))))
        return;
    TBookMoveStruct record;
    record.KeyText = entry.KeyText();
    record.StoredMove = entry.StoredMove;
    record.BookPath = entry.BookPath;
    if (const QString error = FBooks.DeleteBookMove(record); !error.isEmpty()) {
        Report(error);
        return;
    }
    RefreshBookPanel();
}

void TBookPanel::AddBookMove(const TccPosition& game, int move) {
    if (!FBooks.IsBookUsable(game.m_Side))
        return;
    // The position the move was offered in, whatever happens while the dialog is open.
    const TccPosition position = game;
    Q_EMIT MoveOffered(tcc::MoveSrc(move), tcc::MoveDst(move));
    // Addressed now to the book the panel shows: a lookup while the dialog is open (an engine
    // move with 自动开局库 on) does not redirect it.
    TBookMoveStruct record = FBooks.NewBookMove(position, move);
    if (FBooks.HasBookMove(position, record)) {
        Report(tr(kAlreadyThere));
        return;
    }
    if (!FPrompts.EditBookMove(record, true))
        return;
    if (const QString error = FBooks.InsertBookMove(position, record); !error.isEmpty()) {
        Report(error);
        return;
    }
    RefreshBookPanel();
}
