/*
 * Translates contract lines into the running engine's dialect and engine lines back, word by word.
 * ToEngine picks a rewrite by the line's first words and hands positions and searches to helpers
 * that route move tokens through MoveToEngine; FromEngine rewrites only bestmove and info lines
 * through MoveFromEngine. Only fairy changes moves: it shifts both rank digits up one going out
 * and down one coming back. The one piece of state, FPreambleSent, makes the first fairy line
 * other than "uci" carry the variant preamble.
 */
#include "engine/engine_dialect.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

const QString kFairyPreamble = QStringLiteral("setoption name UCI_Variant value xiangqi");

bool IsUciFamily(TEngineProtocol protocol) {
    return protocol == TEngineProtocol::Uci || protocol == TEngineProtocol::Fairy;
}

// Moves a move token's two rank numbers by delta, when the token is a move of the given form.
QString ShiftRanks(const QString& move, const QRegularExpression& form, int delta) {
    // Example: "h2e2" with delta 1 gives "h3e3", and "a10a9" read by the fairy form with -1 gives
    // "a9a8". A token not of the form, such as "ponder" or a number, comes back unchanged.
    const QRegularExpressionMatch match = form.match(move);
    if (!match.hasMatch())
        return move;
    return match.captured(1) + QString::number(match.captured(2).toInt() + delta) +
           match.captured(3) + QString::number(match.captured(4).toInt() + delta);
}

// Our coordinates: file a..i and rank 0..9, source then destination.
const QRegularExpression& OurMove() {
    static const QRegularExpression form(QStringLiteral("^([a-i])([0-9])([a-i])([0-9])$"));
    return form;
}

// Fairy-Stockfish's coordinates: ranks 1..10, so a move has four to six characters.
const QRegularExpression& FairyMove() {
    static const QRegularExpression form(QStringLiteral("^([a-i])(10|[1-9])([a-i])(10|[1-9])$"));
    return form;
}

bool IsSearchKeyword(const QString& word) {
    static const QStringList keywords = {
        QStringLiteral("ponder"),   QStringLiteral("wtime"),    QStringLiteral("btime"),
        QStringLiteral("winc"),     QStringLiteral("binc"),     QStringLiteral("movestogo"),
        QStringLiteral("depth"),    QStringLiteral("nodes"),    QStringLiteral("mate"),
        QStringLiteral("movetime"), QStringLiteral("infinite"), QStringLiteral("searchmoves")};
    return keywords.contains(word);
}

// Held to what the product can hold: an absurd increment stays absurd, never wraps around.
qint64 SecondsToMilliseconds(qint64 seconds) {
    // kLimit is the largest magnitude whose product by 1000 still fits in qint64, so clamping
    // first keeps the multiplication from overflowing.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
    return std::clamp(seconds, -kLimit, kLimit) * 1000;
}

} // namespace

QString TEngineDialect::Name(TEngineProtocol protocol) {
    switch (protocol) {
    case TEngineProtocol::Auto:
        return QStringLiteral("auto");
    case TEngineProtocol::Native:
        return QStringLiteral("native");
    case TEngineProtocol::Uci:
        return QStringLiteral("uci");
    case TEngineProtocol::Fairy:
        return QStringLiteral("fairy");
    }
    return {};
}

TEngineProtocol TEngineDialect::Detect(const QStringList& uciAnswer) {
    // A variant option offering xiangqi returns fairy at once. A pikafish identity line, matched
    // in any case, only sets uci, so a later variant line still wins. With neither, the engine is
    // native.
    TEngineProtocol found = TEngineProtocol::Native;
    for (const QString& line : uciAnswer) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() > 2 && words[0] == u"option" && words[1] == u"name" &&
            words[2] == u"UCI_Variant" && words.contains(QStringLiteral("xiangqi")))
            return TEngineProtocol::Fairy;
        if (words.size() > 2 && words[0] == u"id" && words[1] == u"name" &&
            line.contains(QStringLiteral("pikafish"), Qt::CaseInsensitive))
            found = TEngineProtocol::Uci;
    }
    return found;
}

QString TEngineDialect::MoveToEngine(const QString& move) const {
    return FProtocol == TEngineProtocol::Fairy ? ShiftRanks(move, OurMove(), 1) : move;
}

QString TEngineDialect::MoveFromEngine(const QString& move) const {
    return FProtocol == TEngineProtocol::Fairy ? ShiftRanks(move, FairyMove(), -1) : move;
}

QStringList TEngineDialect::ToEngine(const QString& line) {
    // "uci" goes out without the preamble, which then rides on the next line instead;
    // FPreambleSent is never reset.
    if (!IsUciFamily(FProtocol) || line == u"uci")
        return {line};
    QStringList wire;
    if (FProtocol == TEngineProtocol::Fairy && !FPreambleSent) {
        // The variant must be chosen before the engine reads any position.
        FPreambleSent = true;
        wire.append(kFairyPreamble);
    }
    // Example under fairy: "fen <board> b moves h2e2" becomes "position fen <board> b moves h3e3",
    // preceded by the preamble if it is not yet sent.
    if (line.startsWith(u"fen "))
        wire.append(QStringLiteral("position fen ") + PositionToEngine(line.mid(4)));
    else if (line == u"score")
        wire.append(QStringLiteral("eval"));
    else if (line == u"go" || line.startsWith(u"go "))
        wire.append(SearchToEngine(line));
    else
        wire.append(line);
    return wire;
}

QString TEngineDialect::PositionToEngine(const QString& fenText) const {
    QStringList words = fenText.split(u' ', Qt::SkipEmptyParts);
    // The side letter is always "w" or "b": some engines read "r" as Black.
    if (words.size() > 1)
        words[1] = words[1] == u"b" ? QStringLiteral("b") : QStringLiteral("w");
    // Every word after "moves" is offered to MoveToEngine.
    const qsizetype moves = words.indexOf(QStringLiteral("moves"));
    if (moves >= 0) {
        for (qsizetype i = moves + 1; i < words.size(); ++i)
            words[i] = MoveToEngine(words[i]);
    }
    return words.join(u' ');
}

QString TEngineDialect::SearchToEngine(const QString& line) const {
    QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    // inMoves turns on at "searchmoves" and off at any other keyword, so only that list is
    // translated; word 0, "go", is skipped.
    bool inMoves = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (IsSearchKeyword(words[i])) {
            inMoves = words[i] == u"searchmoves";
            // The contract gives the increments in seconds, the UCI engines want milliseconds.
            if ((words[i] == u"winc" || words[i] == u"binc") && i + 1 < words.size()) {
                bool ok = false;
                const qint64 seconds = words[i + 1].toLongLong(&ok);
                if (ok)
                    words[i + 1] = QString::number(SecondsToMilliseconds(seconds));
                // The value is skipped even when it cannot be read, so it is never taken for a
                // move: "go winc 3" becomes "go winc 3000".
                ++i;
            }
        } else if (inMoves) {
            words[i] = MoveToEngine(words[i]);
        }
    }
    return words.join(u' ');
}

QString TEngineDialect::FromEngine(const QString& line) const {
    const bool bestMove = line.startsWith(u"bestmove ");
    // Any other line comes back exactly as given, blanks included.
    if (!bestMove && !line.startsWith(u"info "))
        return line;
    QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (bestMove) {
        for (qsizetype i = 1; i < words.size(); ++i)
            words[i] = MoveFromEngine(words[i]); // "ponder" is no move and stays
        return words.join(u' ');
    }
    for (qsizetype i = 1; i < words.size(); ++i) {
        // After the removal the loop steps onto N, which matches no case; "score mate N" is left
        // whole.
        if (words[i] == u"score" && i + 1 < words.size() && words[i + 1] == u"cp") {
            words.removeAt(i + 1); // "score cp N" is read as "score N"
        } else if (words[i] == u"currmove" && i + 1 < words.size()) {
            ++i;
            words[i] = MoveFromEngine(words[i]);
        } else if (words[i] == u"pv") {
            // pv takes every remaining word as a move, which ends the loop.
            for (++i; i < words.size(); ++i)
                words[i] = MoveFromEngine(words[i]);
        }
    }
    return words.join(u' ');
}
