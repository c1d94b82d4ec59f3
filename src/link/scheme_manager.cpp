/*
 * Holds the stored schemes as rows copied from the table, together with the focused row and a
 * connection test driven by a timer. Load fills the rows, and Added, Edited and DeleteFocused keep
 * them in step with what the editor or the table has done. StartTest finds the scheme's top-level
 * window and then its board window. TimerTimer then reads codes about every 100 ms and restarts
 * the timer only after each read, so reads never overlap. Changing the focus ends any running
 * test.
 */
#include "link/scheme_manager.h"

#include "link/board_window.h"
#include "link/fingerprint.h"
#include "link/window_finder.h"

namespace {

const char* const kNoWindow = QT_TRANSLATE_NOOP("TSchemeManager", "没找到标题包含 <%1> 的窗口.");
const char* const kDeleteQuestion =
    QT_TRANSLATE_NOOP("TSchemeManager", "确定要删除连接方案 <%1> 吗?");

// A sample of 16 x 16 pixels: inside a piece even at the smallest pitch a calibration measures
// (17), large enough to tell the pieces apart.
constexpr int kInitialMaskRadius = 8;

} // namespace

TSchemeManager::TSchemeManager(const QString& connectionName, ILinkScreen& screen, QObject* parent)
    : QObject(parent), FTable(connectionName), FScreen(screen) {
    // TimerTimer stops the timer before each read and starts it again afterwards, so the 100 ms
    // are counted from the end of one read.
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, &TSchemeManager::TimerTimer);
}

TSchemeManager::~TSchemeManager() {
    FTimer.stop();
}

bool TSchemeManager::Load() {
    const std::optional<QList<TConnConfig>> rows = FTable.ReadAll();
    if (!rows) {
        FLastError = FTable.LastError();
        return false;
    }
    FRows = *rows;
    SetFocused(FRows.isEmpty() ? -1 : 0);
    return true;
}

void TSchemeManager::SetFocused(int row) {
    if (Testing())
        EndTest();
    // Any row outside the list, including one past the end after a removal, becomes -1.
    FFocused = row >= 0 && row < FRows.size() ? row : -1;
}

void TSchemeManager::FocusName(const QString& name) {
    for (int row = 0; row < FRows.size(); ++row) {
        if (FRows[row].proj_name == name) {
            SetFocused(row);
            return;
        }
    }
}

TConnConfig TSchemeManager::NewRecord() const {
    TConnConfig record;
    if (FFocused >= 0)
        record = FRows[FFocused];
    else
        record.mask_radius = kInitialMaskRadius;
    // Every other value of the focused scheme is kept. Only the name is cleared, so the editor
    // treats the record as an addition.
    record.proj_name.clear();
    return record;
}

void TSchemeManager::Added(const TConnConfig& config) {
    FRows.append(config);
    SetFocused(int(FRows.size()) - 1);
}

void TSchemeManager::Edited(const TConnConfig& config) {
    if (FFocused >= 0)
        FRows[FFocused] = config;
}

QString TSchemeManager::DeleteQuestion() const {
    return FFocused >= 0 ? tr(kDeleteQuestion).arg(FRows[FFocused].proj_name) : QString();
}

bool TSchemeManager::DeleteFocused() {
    if (FFocused < 0)
        return false;
    if (!FTable.Delete(FRows[FFocused].proj_name, false)) {
        FLastError = FTable.LastError();
        return false;
    }
    const int row = FFocused;
    FRows.removeAt(row);
    // Focus stays at the same position, or moves to the new last row when the last one was
    // removed, and is -1 when the list is now empty. For example, removing row 2 of 3 focuses row
    // 1.
    SetFocused(std::min(row, int(FRows.size()) - 1));
    return true;
}

// --- connection test ---

bool TSchemeManager::StartTest() {
    if (FFocused < 0)
        return false;
    if (Testing())
        EndTest();
    // The test works on a copy, so later edits to the row do not change what is read.
    FTested = FRows[FFocused];
    const TLinkWindow top = FindLinkWindow(FScreen, FTested);
    FBoardWindow = top != 0 ? BoardWindowOf(FScreen, top, FTested) : 0;
    if (FBoardWindow == 0) {
        FLastError = tr(kNoWindow).arg(FTested.title);
        return false;
    }
    FTimer.start();
    Q_EMIT TestingChanged(true);
    return true;
}

void TSchemeManager::EndTest() {
    const bool was = Testing();
    FTimer.stop();
    FBoardWindow = 0;
    // This is emitted even when no test was running, so the display always goes back to zeros.
    Q_EMIT CodesRead(TCodes{});
    if (was)
        Q_EMIT TestingChanged(false);
}

void TSchemeManager::TimerTimer() {
    FTimer.stop();
    // Testing() stays true while the read runs with the timer stopped.
    FSampling = true;
    const std::optional<TCodes> codes = ReadCodes(FScreen, FBoardWindow, FTested);
    FSampling = false;
    if (!codes) { // the tested window is gone: the test ends silently
        EndTest();
        return;
    }
    Q_EMIT CodesRead(*codes);
    // A handler of CodesRead may have ended the test. In that case FBoardWindow is 0 and the timer
    // stays stopped.
    if (FBoardWindow != 0)
        FTimer.start();
}
