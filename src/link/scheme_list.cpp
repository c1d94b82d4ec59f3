/*
 * Builds and queries the entries of the scheme list. LoadConfigList replaces every entry and keeps
 * "<无>" at index 0, and the lookups work by caption or by index. IndexOf starts at 1, so a stored
 * scheme whose name equals the none caption is still found.
 */
#include "link/scheme_list.h"

#include <QCoreApplication>

QString TSchemeList::NoneCaption() {
    return QCoreApplication::translate("TSchemeList", "<无>");
}

const TConnConfig* TSchemeList::LoadConfigList(const QList<TConnConfig>& schemes,
                                               const QString& name) {
    FEntries.clear();
    FEntries.append({NoneCaption(), std::nullopt});
    for (const TConnConfig& scheme : schemes)
        FEntries.append({scheme.proj_name, scheme});
    // An unknown name makes IndexOf return -1, which SchemeAt turns into nullptr.
    return name.isEmpty() ? nullptr : SchemeAt(IndexOf(name));
}

int TSchemeList::IndexOf(const QString& name) const {
    for (int i = 1; i < FEntries.size(); ++i)
        if (FEntries[i].Caption == name)
            return i;
    return -1;
}

int TSchemeList::CheckedIndex(const QString& currentName) const {
    const int index = currentName.isEmpty() ? -1 : IndexOf(currentName);
    return index < 0 ? 0 : index;
}

const TConnConfig* TSchemeList::SchemeAt(int index) const {
    if (index < 0 || index >= FEntries.size() || !FEntries[index].Config)
        return nullptr;
    return &*FEntries[index].Config;
}
