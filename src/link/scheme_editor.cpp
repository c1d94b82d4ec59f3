/*
 * Edits a copy of one scheme record and stores it under a named database connection. The spy
 * follows the pointer after SpyPressed: the first move over a window highlights it and takes its
 * top-level title, and further moves inside that same window calibrate the grid there and read the
 * piece codes. FindBoard locates a starting board without the spy. Accept validates the name and
 * title, then replaces the stored row.
 */
#include "link/scheme_editor.h"

#include "link/board_finder.h"
#include "link/calibration.h"
#include "link/conn_table.h"
#include "link/fingerprint.h"
#include "link/window_finder.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {

const char* const kNoName = QT_TRANSLATE_NOOP("TSchemeEditor", "方案名称不能为空！");
const char* const kNoTitle = QT_TRANSLATE_NOOP("TSchemeEditor", "窗口标题关键字不能为空！");
const char* const kDuplicate = QT_TRANSLATE_NOOP("TSchemeEditor", "方案名称重复!");
const char* const kNoWindow = QT_TRANSLATE_NOOP("TSchemeEditor", "没找到标题包含 <%1> 的窗口.");
const char* const kNoBoard = QT_TRANSLATE_NOOP(
    "TSchemeEditor", "窗口里没找到开局的棋盘: 请摆好开局, 或者用探针指到左上角的车上.");

} // namespace

TSchemeEditor::TSchemeEditor(const TConnConfig& record, const QString& connectionName,
                             ILinkScreen& screen, QObject* parent)
    : QObject(parent), FRecord(record), FOldName(record.proj_name), FConnectionName(connectionName),
      FScreen(screen) {}

QString TSchemeEditor::Caption() const {
    // An empty old name means the record is new.
    return FOldName.isEmpty() ? tr("增加方案") : tr("修改方案");
}

// --- the spy ---

void TSchemeEditor::SpyPressed() {
    FSpying = true;
    // Clearing the last window makes the first move after pressing highlight instead of calibrate.
    FLastWindow = 0;
}

void TSchemeEditor::SpyMoved(QPoint screenPoint, const QRect& ownBounds) {
    // Points over the editor's own window are ignored.
    if (!FSpying || ownBounds.contains(screenPoint))
        return;
    const TLinkWindow window = FScreen.WindowAt(screenPoint);
    if (window == 0)
        return;
    const std::optional<QRect> rect = FScreen.WindowRect(window);
    if (!rect)
        return;
    // The codes shown are cleared before calibrating. The screen point becomes window coordinates:
    // a window at (100, 50) and the pointer at (130, 80) give (30, 30).
    if (window == FLastWindow) {
        Q_EMIT CodesRead(TCodes{});
        CalibrateAt(window, screenPoint - rect->topLeft());
        return;
    }
    FLastWindow = window;
    Q_EMIT HighlightChanged(*rect);
    const TLinkWindow top = FScreen.TopLevelOf(window);
    Q_EMIT TitleTaken(top != 0 ? FScreen.Title(top) : QString());
}

void TSchemeEditor::SpyReleased() {
    if (!FSpying)
        return;
    FSpying = false;
    Q_EMIT HighlightChanged(QRect());
}

bool TSchemeEditor::CalibrateAt(TLinkWindow window, QPoint point) {
    // Codes are emitted only when calibration succeeds and the codes can be read.
    if (!Calibrate(FScreen, window, point, FRecord))
        return false;
    if (const std::optional<TCodes> codes = ReadCodes(FScreen, window, FRecord))
        Q_EMIT CodesRead(*codes);
    return true;
}

QString TSchemeEditor::FindBoard(const QString& keywords) {
    TConnConfig search;
    search.title = keywords.trimmed();
    const TLinkWindow top = FindLinkWindow(FScreen, search);
    const std::optional<QRect> topRect = top != 0 ? FScreen.WindowRect(top) : std::nullopt;
    if (!topRect)
        return tr(kNoWindow).arg(search.title);
    // The board is drawn in the window under the middle of the outside window.
    const TLinkWindow window = FScreen.WindowAt(topRect->center());
    const std::optional<QRect> rect = window != 0 ? FScreen.WindowRect(window) : std::nullopt;
    const std::optional<TFoundBoard> found =
        rect ? FindStartBoard(FScreen, window) : std::optional<TFoundBoard>();
    if (!found || !CalibrateGrid(FScreen, window, found->Point, found->Pitch, FRecord))
        return tr(kNoBoard);
    if (const std::optional<TCodes> codes = ReadCodes(FScreen, window, FRecord))
        Q_EMIT CodesRead(*codes);
    const int pitch = found->Pitch;
    // The highlight starts half a pitch before the found point: pitch 40 at point (20, 20) in a
    // window at (100, 50) gives (100, 50) with size 360 by 400.
    Q_EMIT HighlightChanged(QRect(rect->topLeft() + found->Point - QPoint(pitch / 2, pitch / 2),
                                  QSize(9 * pitch, 10 * pitch)));
    return {};
}

// --- OK ---

QString TSchemeEditor::Accept(const QString& name, const QString& title) {
    const QString newName = name.trimmed();
    const QString newTitle = title.trimmed();
    if (newName.isEmpty())
        return tr(kNoName);
    if (newTitle.isEmpty())
        return tr(kNoTitle);
    TConnTable table(FConnectionName);
    // The duplicate check runs only for a new name, so keeping the old name passes. A nullopt from
    // Exists means the lookup failed.
    if (newName != FOldName) {
        const std::optional<bool> exists = table.Exists(newName);
        if (!exists)
            return table.LastError();
        if (*exists)
            return tr(kDuplicate);
    }
    TConnConfig stored = FRecord;
    stored.proj_name = newName;
    stored.title = newTitle;
    // The old row goes only together with the new one's arrival: a failed insert keeps it.
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    // If no transaction can be started, the delete and insert still run, but nothing is rolled
    // back.
    const bool transaction = db.transaction();
    // The old row is deleted only when an existing record is being edited.
    if ((!FOldName.isEmpty() && !table.Delete(FOldName, true)) || !table.Insert(stored)) {
        if (transaction)
            db.rollback();
        return table.LastError();
    }
    if (transaction && !db.commit()) {
        db.rollback();
        return db.lastError().text();
    }
    FRecord = stored;
    // Once the record is stored, its name becomes the old name, so a later Accept replaces this
    // row.
    FOldName = stored.proj_name;
    return {};
}
