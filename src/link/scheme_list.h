#pragma once

#include "link/conn_config.h"

#include <QList>
#include <QString>
#include <optional>

// The entries of the "方案选择" list: "<无>" (no scheme) first, then one per stored scheme.
class TSchemeList {
public:
    struct TEntry {
        QString Caption;
        std::optional<TConnConfig> Config; // none for "<无>"
    };

    static QString NoneCaption();

    // Rebuilds the list from the stored schemes and returns the scheme to hand to the link for
    // name: none when the name is empty or no longer stored.
    const TConnConfig* LoadConfigList(const QList<TConnConfig>& schemes, const QString& name);

    const QList<TEntry>& Entries() const { return FEntries; }
    // The entry to show checked for the link's current scheme name; "<无>" when none matches.
    int CheckedIndex(const QString& currentName) const;
    // The scheme of a clicked entry; nullptr for "<无>" or an index outside the list.
    const TConnConfig* SchemeAt(int index) const;

private:
    int IndexOf(const QString& name) const;

    QList<TEntry> FEntries{{NoneCaption(), std::nullopt}};
};
