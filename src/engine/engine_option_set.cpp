/*
 * Holds an engine's declared options with their current values, and lists the values that differ
 * from the defaults or from an earlier set. Entries keep the engine's order and start at their
 * defaults. User values go through SetValue, which refuses managed options and buttons, while
 * SetManagedValue only touches managed ones. IndexOf matches names ignoring case throughout.
 */
#include "engine/engine_option_set.h"

TEngineOptionSet::TEngineOptionSet(const QStringList& optionLines,
                                   const QMap<QString, QString>& stored) {
    for (const QString& line : optionLines) {
        const std::optional<TEngineOption> option = TEngineOption::Parse(line);
        // Unparseable lines are dropped, and a repeated name keeps its first declaration.
        if (!option || IndexOf(option->Name) >= 0)
            continue;
        FEntries.append(TEntry{*option, option->Default, IsProgramManagedOption(option->Name)});
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // Stored values pass through SetValue, so unknown names, managed options, buttons and
        // invalid values are skipped silently, and a spin out of range is clamped.
        const int index = IndexOf(it.key());
        if (index >= 0)
            SetValue(index, it.value());
    }
}

int TEngineOptionSet::IndexOf(const QString& name) const {
    for (int i = 0; i < FEntries.size(); ++i) {
        if (SameOptionName(FEntries[i].Option.Name, name))
            return i;
    }
    return -1;
}

QString TEngineOptionSet::SetValue(int index, const QString& value) {
    if (index < 0 || index >= FEntries.size())
        return tr("没有这个引擎参数.");
    TEntry& entry = FEntries[index];
    if (entry.Managed || entry.Option.Type == TEngineOptionType::Button)
        return tr("引擎参数 %1 由程序设置.").arg(entry.Option.Name);
    const TOptionValueCheck check = CheckOptionValue(entry.Option, value);
    if (!check.Value)
        return check.Error;
    entry.Value = *check.Value;
    // An empty string means the value was taken.
    return {};
}

void TEngineOptionSet::SetManagedValue(const QString& name, const QString& value) {
    const int index = IndexOf(name);
    // An invalid value for a managed option is dropped without an error.
    if (index < 0 || !FEntries[index].Managed)
        return;
    if (const TOptionValueCheck check = CheckOptionValue(FEntries[index].Option, value);
        check.Value)
        FEntries[index].Value = *check.Value;
}

QMap<QString, QString> TEngineOptionSet::ChangedValues() const {
    QMap<QString, QString> changed;
    for (const TEntry& entry : FEntries) {
        // Compared as exact text, after CheckOptionValue has put the value in its declared form.
        if (!entry.Managed && entry.Option.Type != TEngineOptionType::Button &&
            entry.Value != entry.Option.Default)
            changed.insert(entry.Option.Name, entry.Value);
    }
    return changed;
}

QMap<QString, QString> TEngineOptionSet::DifferencesFrom(const TEngineOptionSet& earlier) const {
    QMap<QString, QString> differences;
    for (const TEntry& entry : FEntries) {
        const int before = earlier.IndexOf(entry.Option.Name);
        // Options absent from the earlier set are not reported.
        if (!entry.Managed && before >= 0 && earlier.FEntries[before].Value != entry.Value)
            differences.insert(entry.Option.Name, entry.Value);
    }
    return differences;
}
