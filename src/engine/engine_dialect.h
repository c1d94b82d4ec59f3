#pragma once

#include "engine/engine_options.h"

#include <QString>
#include <QStringList>

// Translation between the engine contract that the driver, the game controller and the parsers
// speak, and the dialect of the engine actually running:
//  - native: the contract itself ("fen ..." positions, winc/binc in seconds, "score");
//  - uci: standard UCI xiangqi engines ("position fen ...", winc/binc in milliseconds, "eval",
//    "score cp N");
//  - fairy: as uci, plus the variant option before anything else, and ranks 1..10 instead of
//    0..9 in every move token, both ways.
class TEngineDialect {
public:
    explicit TEngineDialect(TEngineProtocol protocol = TEngineProtocol::Native)
        : FProtocol(protocol) {}

    TEngineProtocol Protocol() const { return FProtocol; }

    // The wire lines for one contract line (more than one where the dialect needs a preamble).
    QStringList ToEngine(const QString& line);
    // The contract line for one line of the engine.
    QString FromEngine(const QString& line) const;

    // The dialect an engine speaks, from its answer to "uci" (identity and option lines).
    static TEngineProtocol Detect(const QStringList& uciAnswer);
    static QString Name(TEngineProtocol protocol);

    // A move token in our coordinates (a0..i9) in the engine's notation and back; a token that
    // is not a move is returned unchanged.
    QString MoveToEngine(const QString& move) const;
    QString MoveFromEngine(const QString& move) const;

private:
    QString PositionToEngine(const QString& fenText) const;
    QString SearchToEngine(const QString& line) const;

    TEngineProtocol FProtocol;
    bool FPreambleSent = false;
};
