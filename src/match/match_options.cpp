#include "match/match_options.h"

#include <cmath>

namespace {

// "inf", or [MOVES/]MINUTES[+INCREMENT] with the minutes also as MIN:SEC and the increment in
// seconds; fractions are allowed.
bool ParseTimeControl(const QString& text, TSearchLimit& limit) {
    if (text == u"inf") {
        limit.Clock = false;
        return true;
    }
    QString rest = text;
    int moves = 0;
    bool ok = true;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        moves = rest.left(slash).toInt(&ok);
        if (!ok || moves <= 0)
            return false;
        rest = rest.mid(slash + 1);
    }
    double incrementSeconds = 0;
    if (const qsizetype plus = rest.indexOf(u'+'); plus >= 0) {
        incrementSeconds = rest.mid(plus + 1).toDouble(&ok);
        if (!ok || incrementSeconds < 0)
            return false;
        rest = rest.left(plus);
    }
    double baseSeconds = 0;
    if (const qsizetype colon = rest.indexOf(u':'); colon >= 0) {
        bool okSeconds = false;
        baseSeconds =
            rest.left(colon).toDouble(&ok) * 60 + rest.mid(colon + 1).toDouble(&okSeconds);
        ok = ok && okSeconds;
    } else {
        baseSeconds = rest.toDouble(&ok) * 60;
    }
    if (!ok || baseSeconds <= 0)
        return false;
    limit.Clock = true;
    limit.ClockMoves = moves;
    limit.BaseMs = std::llround(baseSeconds * 1000);
    limit.IncrementMs = std::llround(incrementSeconds * 1000);
    return true;
}

// The engine settings of one "-engine" or "-each" group: key=value words.
bool ApplyEngineWord(const QString& word, TMatchEngineSpec& spec, QString& error) {
    const qsizetype equals = word.indexOf(u'=');
    if (equals <= 0) {
        error = QStringLiteral("expected key=value, got '%1'").arg(word);
        return false;
    }
    const QString key = word.left(equals);
    const QString value = word.mid(equals + 1);
    bool ok = true;
    TSearchLimit& limit = spec.Limit;
    if (key == u"cmd") {
        ok = SplitEngineCommand(value, spec.Program, spec.Arguments);
    } else if (key == u"name") {
        spec.Name = value;
        ok = !value.isEmpty();
    } else if (key == u"proto") {
        static const QPair<QString, TEngineProtocol> kProtocols[] = {
            {QStringLiteral("auto"), TEngineProtocol::Auto},
            {QStringLiteral("uci"), TEngineProtocol::Uci},
            {QStringLiteral("ucci"), TEngineProtocol::Native},
            {QStringLiteral("fairy"), TEngineProtocol::Fairy}};
        ok = false;
        for (const auto& [text, protocol] : kProtocols) {
            if (value == text) {
                spec.Protocol = protocol;
                ok = true;
            }
        }
    } else if (key.startsWith(u"option.") && key.size() > 7) {
        spec.Options.append({key.mid(7), value});
    } else if (key == u"depth") {
        limit.Depth = value.toInt(&ok);
        ok = ok && limit.Depth > 0;
    } else if (key == u"nodes") {
        limit.Nodes = value.toLongLong(&ok);
        ok = ok && limit.Nodes > 0;
    } else if (key == u"st") {
        const double seconds = value.toDouble(&ok);
        limit.MoveTimeMs = int(seconds * 1000);
        ok = ok && limit.MoveTimeMs > 0;
    } else if (key == u"timeout") {
        limit.StallMs = int(value.toDouble(&ok) * 1000);
        ok = ok && limit.StallMs > 0;
    } else if (key == u"timemargin") {
        limit.MarginMs = value.toInt(&ok);
        ok = ok && limit.MarginMs >= 0;
    } else if (key == u"tc") {
        ok = ParseTimeControl(value, limit);
    } else {
        error = QStringLiteral("unknown engine setting '%1'").arg(key);
        return false;
    }
    if (!ok)
        error = QStringLiteral("bad value in '%1'").arg(word);
    return ok;
}

} // namespace

QString TSearchLimit::TagText() const {
    if (!Clock)
        return QStringLiteral("-");
    QString text = ClockMoves > 0 ? QStringLiteral("%1/").arg(ClockMoves) : QString();
    text += QString::number(BaseMs / 1000.0);
    if (IncrementMs > 0)
        text += u'+' + QString::number(IncrementMs / 1000.0);
    return text;
}

bool SplitEngineCommand(const QString& command, QString& program, QStringList& arguments) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u'\\' && i + 1 < command.size()) {
            word += command[++i];
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (!quote.isNull())
        return false;
    if (inWord)
        words.append(word);
    if (words.isEmpty())
        return false;
    program = words.takeFirst();
    arguments = words;
    return true;
}

namespace {

// The key=value words after an option, up to the next option.
QStringList TakeWords(const QStringList& args, qsizetype& i) {
    QStringList words;
    while (i + 1 < args.size() && !args[i + 1].startsWith(u'-'))
        words.append(args[++i]);
    return words;
}

// Reads "key=value" words whose keys are in `keys`, each into a whole number.
bool ReadNumbers(const QString& option, const QStringList& words,
                 const QList<QPair<QString, int*>>& keys, QString& error) {
    for (const QString& word : words) {
        const qsizetype equals = word.indexOf(u'=');
        bool found = false, ok = false;
        for (const auto& [key, target] : keys) {
            if (equals > 0 && word.left(equals) == key) {
                *target = word.mid(equals + 1).toInt(&ok);
                found = true;
            }
        }
        if (!found || !ok) {
            error = QStringLiteral("%1: bad setting '%2'").arg(option, word);
            return false;
        }
    }
    return true;
}

bool ReadOpenings(const QStringList& words, TOpeningSource& source, QString& error) {
    if (words == QStringList{QStringLiteral("none")}) {
        source = {};
        return true;
    }
    bool depthGiven = false;
    for (const QString& word : words) {
        const qsizetype equals = word.indexOf(u'=');
        const QString key = word.left(equals), value = word.mid(equals + 1);
        bool ok = equals > 0;
        if (key == u"file")
            source.File = value;
        else if (key == u"book")
            source.Book = value;
        else if (key == u"depth")
            source.Depth = value.toInt(&ok), ok = ok && source.Depth >= 0, depthGiven = true;
        else if (key == u"format")
            ok = ok && (value == u"epd" || value == u"pgn") && (source.Format = value, true);
        else if (key == u"order")
            ok = ok && (value == u"random" || value == u"sequential") &&
                 (source.Random = value == u"random", true);
        else if (key == u"plies")
            source.Plies = value.toInt(&ok), ok = ok && source.Plies >= 0;
        else if (key == u"start")
            source.Start = value.toInt(&ok), ok = ok && source.Start >= 1;
        else
            ok = false;
        if (!ok) {
            error = QStringLiteral("-openings: bad setting '%1'").arg(word);
            return false;
        }
    }
    if (source.File.isEmpty() == source.Book.isEmpty()) {
        error = QStringLiteral("-openings needs file=FILE or book=FILE (or none)");
        return false;
    }
    if (depthGiven && source.Book.isEmpty()) {
        error = QStringLiteral("-openings: depth= is for a book");
        return false;
    }
    return true;
}

bool ReadSprt(const QStringList& words, TSprt& test, QString& error) {
    for (const QString& word : words) {
        const qsizetype equals = word.indexOf(u'=');
        const QString key = word.left(equals);
        bool ok = equals > 0;
        const double value = word.mid(equals + 1).toDouble(&ok);
        if (ok && key == u"elo0")
            test.Elo0 = value;
        else if (ok && key == u"elo1")
            test.Elo1 = value;
        else if (ok && key == u"alpha" && value > 0 && value < 1)
            test.Alpha = value;
        else if (ok && key == u"beta" && value > 0 && value < 1)
            test.Beta = value;
        else
            ok = false;
        if (!ok) {
            error = QStringLiteral("-sprt: bad setting '%1'").arg(word);
            return false;
        }
    }
    if (test.Elo1 <= test.Elo0) {
        error = QStringLiteral("-sprt: elo1 must be above elo0");
        return false;
    }
    return true;
}

} // namespace

bool ParseMatchOptions(const QStringList& args, TMatchOptions& options, QString& error) {
    TMatchEngineSpec each;
    QList<QStringList> engineWords;
    QStringList eachWords;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        const auto number = [&](int& target, int minimum) {
            bool ok = i + 1 < args.size();
            if (ok)
                target = args[++i].toInt(&ok);
            if (!ok || target < minimum)
                error = QStringLiteral("%1 needs a whole number of at least %2")
                            .arg(option)
                            .arg(minimum);
            return ok && target >= minimum;
        };
        if (option == u"-engine") {
            engineWords.append(TakeWords(args, i));
        } else if (option == u"-each") {
            eachWords += TakeWords(args, i);
        } else if (option == u"-games") {
            if (!number(options.Games, 1))
                return false;
        } else if (option == u"-tournament") {
            const QString kind = i + 1 < args.size() ? args[++i] : QString();
            if (kind != u"round-robin" && kind != u"gauntlet") {
                error = QStringLiteral("-tournament is round-robin or gauntlet");
                return false;
            }
            options.Gauntlet = kind == u"gauntlet";
        } else if (option == u"-ratinginterval") {
            if (!number(options.RatingInterval, 0))
                return false;
        } else if (option == u"-concurrency") {
            if (!number(options.Concurrency, 1))
                return false;
        } else if (option == u"-maxmoves") {
            if (!number(options.MaxMoves, 1))
                return false;
        } else if (option == u"-movelimit") {
            if (!number(options.MoveLimit, 0))
                return false;
        } else if (option == u"-repeat") {
            options.Repeat = true;
        } else if (option == u"-recover") {
            options.Recover = true;
        } else if (option == u"-log") {
            options.Log = true;
        } else if (option == u"-pgnout") {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("-pgnout needs a file");
                return false;
            }
            options.PgnOut = args[++i];
        } else if (option == u"-openings") {
            if (!ReadOpenings(TakeWords(args, i), options.Openings, error))
                return false;
            options.OpeningsGiven = true;
        } else if (option == u"-sprt") {
            options.Sprt.emplace();
            if (!ReadSprt(TakeWords(args, i), *options.Sprt, error))
                return false;
        } else if (option == u"-resign") {
            TAdjudication& rules = options.Adjudication;
            if (!ReadNumbers(option, TakeWords(args, i),
                             {{QStringLiteral("movecount"), &rules.ResignMoves},
                              {QStringLiteral("score"), &rules.ResignScore}},
                             error))
                return false;
        } else if (option == u"-draw") {
            TAdjudication& rules = options.Adjudication;
            if (!ReadNumbers(option, TakeWords(args, i),
                             {{QStringLiteral("movenumber"), &rules.DrawFromMove},
                              {QStringLiteral("movecount"), &rules.DrawMoves},
                              {QStringLiteral("score"), &rules.DrawScore}},
                             error))
                return false;
        } else {
            error = QStringLiteral("unknown option '%1'").arg(option);
            return false;
        }
    }
    if (engineWords.size() < 2) {
        error = QStringLiteral("a match needs two engines (-engine cmd=... twice)");
        return false;
    }
    if (options.Sprt && engineWords.size() != 2) {
        error = QStringLiteral("-sprt tests two engines");
        return false;
    }
    for (const QString& word : eachWords) {
        if (!ApplyEngineWord(word, each, error))
            return false;
    }
    for (const QStringList& words : engineWords) {
        TMatchEngineSpec spec = each;
        for (const QString& word : words) {
            if (!ApplyEngineWord(word, spec, error))
                return false;
        }
        if (spec.Program.isEmpty()) {
            error = QStringLiteral("an engine without cmd=");
            return false;
        }
        if (!spec.Limit.IsSet()) {
            error = QStringLiteral("engine '%1' has no depth, nodes, st or tc").arg(spec.Program);
            return false;
        }
        if (spec.Name.isEmpty())
            spec.Name = spec.Program.section(u'/', -1);
        options.Engines.append(spec);
    }
    // Engines of the same name are told apart by their place.
    for (qsizetype i = 0; i < options.Engines.size(); ++i) {
        const QString name = options.Engines[i].Name;
        bool shared = false;
        for (qsizetype j = i + 1; j < options.Engines.size(); ++j) {
            if (options.Engines[j].Name == name) {
                shared = true;
                options.Engines[j].Name += QStringLiteral(" (%1)").arg(j + 1);
            }
        }
        if (shared)
            options.Engines[i].Name += QStringLiteral(" (%1)").arg(i + 1);
    }
    return true;
}
