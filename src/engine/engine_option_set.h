#pragma once

#include "engine/engine_option.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The options one engine declared, with the value the user chose for each. The options dialog
// edits a copy and commits it; the stored values (those that differ from the defaults) are
// kept per engine program and sent after the handshake at every start.
class TEngineOptionSet {
    Q_DECLARE_TR_FUNCTIONS(TEngineOptionSet)

public:
    struct TEntry {
        TEngineOption Option;
        QString Value;        // as the engine declared it; "" for a button
        bool Managed = false; // set by the program itself: shown, never edited or sent
    };

    TEngineOptionSet() = default;
    // The declarations from the engine's option lines (other lines are skipped), with the
    // stored values laid over their defaults. A stored value that no longer fits (an option the
    // engine dropped, a combo value it no longer offers) is left out; one out of range is held
    // to the range.
    TEngineOptionSet(const QStringList& optionLines, const QMap<QString, QString>& stored);

    const QList<TEntry>& Entries() const { return FEntries; }
    // The index of an option by name (ignoring case), or -1.
    int IndexOf(const QString& name) const;
    // Sets an option's value as CheckOptionValue puts it; returns the reason when refused (and
    // the value stays). Managed options and buttons are refused.
    QString SetValue(int index, const QString& value);

    // Shows the value the program itself gave a managed option (ignored for other options and
    // for values the option cannot take).
    void SetManagedValue(const QString& name, const QString& value);

    // The values that differ from the defaults, managed options left out: what is stored, and
    // what is sent after the handshake.
    QMap<QString, QString> ChangedValues() const;
    // The options whose values differ between this set and an earlier one, with their values
    // here: what is sent to a running engine when the dialog is accepted.
    QMap<QString, QString> DifferencesFrom(const TEngineOptionSet& earlier) const;

private:
    QList<TEntry> FEntries;
};
