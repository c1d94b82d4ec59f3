#pragma once

#include "link/conn_config.h"
#include "link/fingerprint.h"
#include "link/link_screen.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <array>

// The logic of the scheme editor: one scheme edited as a copy, its window picked with the spy
// (press, drag over the outside window, release), its board calibrated where the spy rests,
// and the checks and the write on OK. Headless; the dialog draws it and forwards the mouse.
class TSchemeEditor : public QObject {
    Q_OBJECT

public:
    using TCodes = TLinkCodes;

    TSchemeEditor(const TConnConfig& record, const QString& connectionName, ILinkScreen& screen,
                  QObject* parent = nullptr);

    // "增加方案" for a scheme without a name, else "修改方案".
    QString Caption() const;
    const TConnConfig& Record() const { return FRecord; }
    bool Spying() const { return FSpying; }

    // The spy icon pressed with the left button: the windows remembered so far are forgotten.
    void SpyPressed();
    // The spy dragged to a screen point; ownBounds are the editor's, where nothing is spied.
    void SpyMoved(QPoint screenPoint, const QRect& ownBounds);
    // The spy released: the highlight goes.
    void SpyReleased();
    // Calibrates the record at a point of window's own coordinates; false, with nothing
    // changed, when the board's repeat is not found there.
    bool CalibrateAt(TLinkWindow window, QPoint point);
    // "自动识别": finds the start position's board by itself in the window whose title holds one
    // of the keywords, calibrates there and frames the grid found (in screen coordinates) for
    // the user to accept. The message for the user when nothing was found, else empty.
    QString FindBoard(const QString& keywords);

    // OK pressed with the two edit boxes' texts: the message for the user when they are
    // refused, else empty once the scheme is stored in place of its old row.
    QString Accept(const QString& name, const QString& title);

Q_SIGNALS:
    // The window to highlight, in screen coordinates; an empty rectangle for none.
    void HighlightChanged(const QRect& screenRect);
    // The title of the spied window's top-level window, for both edit boxes.
    void TitleTaken(const QString& title);
    // What the record reads on the spied window (all zeros when nothing).
    void CodesRead(const TCodes& codes);

private:
    TConnConfig FRecord;
    QString FOldName;
    QString FConnectionName;
    ILinkScreen& FScreen;
    bool FSpying = false;
    TLinkWindow FLastWindow = 0;
};
