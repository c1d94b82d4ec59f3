#pragma once

#include "fake_link.h"
#include "link/connector.h"

#include <QStringList>
#include <gtest/gtest.h>

// A connector on the fake desktop with every signal written down as a line of text.
class TLinkRig {
public:
    static inline const QString kStart =
        QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR");

    TLinkRig() : Link(Desk, Desk, Ticks) {
        QObject::connect(&Link, &TConnector::NewGame, [this] { Signals << QStringLiteral("new"); });
        QObject::connect(&Link, &TConnector::GameEnded,
                         [this] { Signals << QStringLiteral("end"); });
        QObject::connect(&Link, &TConnector::MoveSeen, [this](int from, int to, int side) {
            Signals << QStringLiteral("move %1 %2 %3").arg(from, 0, 16).arg(to, 0, 16).arg(side);
        });
        QObject::connect(&Link, &TConnector::Disconnected,
                         [this] { Signals << QStringLiteral("gone"); });
        QObject::connect(&Link, &TConnector::Failed, [this](const QString& message) {
            Signals << QStringLiteral("failed ") + message;
        });
        QObject::connect(&Link, &TConnector::Notice, [this](const QString& text) {
            Signals << QStringLiteral("notice ") + text;
        });
        Scheme = Desk.Scheme();
        Link.SetConfig(&Scheme);
    }

    // Shows the board and links with it; returns the signals of the first two scans (a board
    // counts once two scans in a row read it).
    QStringList Connect(const QString& board, bool redAtTop = false, int firstSide = -1) {
        Desk.Show(board, redAtTop);
        EXPECT_TRUE(Link.Connect(TFakeDesktop::kMain, firstSide));
        Link.ScanTick();
        return Take();
    }

    // Shows the board, lets time pass and scans twice, as a board that stays does; returns the
    // signals of those scans.
    QStringList Scan(const QString& board, bool redAtTop = false, qint64 later = 200) {
        ShowAndScan(board, redAtTop, later);
        Link.ScanTick();
        return Take();
    }

    // A board on screen for one scan only, such as a frame of a piece sliding over the board.
    QStringList ScanOnce(const QString& board, bool redAtTop = false, qint64 later = 200) {
        ShowAndScan(board, redAtTop, later);
        return Take();
    }

    QStringList Take() {
        QStringList taken = Signals;
        Signals.clear();
        return taken;
    }

    void ShowAndScan(const QString& board, bool redAtTop, qint64 later) {
        Desk.Show(board, redAtTop);
        Ticks.Time += later;
        Link.ScanTick();
    }

    std::string Fen() const { return Link.Position().GetFen(); }

    TFakeDesktop Desk;
    TFakeTicks Ticks;
    TConnConfig Scheme;
    TConnector Link;
    QStringList Signals;
};
