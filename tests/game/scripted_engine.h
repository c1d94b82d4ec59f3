#pragma once

#include "engine/protocol_driver.h"
#include "fake_ticks.h"
#include "game/gamecontroller.h"
#include "qt_printers.h"

#include <QStringList>

// The real protocol driver over a recorded wire: tests feed the engine's lines and check the
// lines the game sends.
class TScriptedWire : public TEngineLineSink {
public:
    void SendLine(const QString& line) override { FSent << line; }
    // The lines sent since the last call.
    QStringList Take() {
        QStringList sent = FSent;
        FSent.clear();
        return sent;
    }

private:
    QStringList FSent;
};

// A game against the scripted engine, started as the program starts it.
struct TScriptedGame {
    TScriptedGame() {
        driver.SetOutputHandler([this](const QStringList& lines) { game.MyEngineOutput(lines); });
        Engine({QStringLiteral("uciok")});
        game.NewGameFromFen(TGameController::StartFen(), true);
    }
    void Engine(const QStringList& lines) { driver.ProtocolStep(lines); }
    void Engine(const char* line) { Engine(QStringList{QLatin1String(line)}); }
    // Clicks the two squares of a move in coordinates ("h2e2").
    void Click(const char* coords, bool offerToBook = false) {
        const auto square = [](char file, char rank) {
            return 16 * (12 - (rank - '0')) + (file - 'a' + 3);
        };
        game.ccBoardSelectSquare(square(coords[0], coords[1]), offerToBook);
        game.ccBoardSelectSquare(square(coords[2], coords[3]), offerToBook);
    }

    TScriptedWire wire;
    TProtocolDriver driver{wire};
    TEngineLevel level;
    TFakeTicks ticks;
    TGameController game{driver, level, ticks};
};
