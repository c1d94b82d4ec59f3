#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The kinds of option an engine declares at its handshake.
enum class TEngineOptionType { Spin, Check, Combo, String, Button };

// One "option name ... type ..." line of the engine's answer to "uci".
struct TEngineOption {
    QString Name;
    TEngineOptionType Type = TEngineOptionType::String;
    QString Default; // "" for a button, and for a string declared "<empty>"
    qint64 Min = 0;  // spin only
    qint64 Max = 0;
    QStringList Vars; // combo only, in the engine's order

    // Reads one option line; nullopt for any other line, an unknown type, or a spin without a
    // readable range or default.
    static std::optional<TEngineOption> Parse(const QString& line);
};

// The outcome of checking a value given for an option.
struct TOptionValueCheck {
    std::optional<QString> Value; // the text to send, as the engine declared it; unset if refused
    QString Error;                // why it was refused
};

// Puts a value the way the engine declared it: a spin as a whole number held to its range,
// a check as "true"/"false", a combo as one of its values spelt as declared, a string as given.
// A value that cannot be read as its type, or a line break in the name or value (which would
// smuggle a second command to the engine), is refused. A button takes no value.
TOptionValueCheck CheckOptionValue(const TEngineOption& option, const QString& value);

// Options the program sets itself (the variant, the protocol, pondering, several lines): shown
// but never set by the user. Names are compared as the protocol does, ignoring case.
bool IsProgramManagedOption(const QString& name);

// Whether two option names are the same option.
bool SameOptionName(const QString& a, const QString& b);
