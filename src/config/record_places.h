#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Where the user keeps records: the folder the open and save dialogs start in, and the records
// opened last (settings section "records").
struct TRecordPlaces {
    static constexpr int kMaxRecent = 10;

    QString LastFolder;
    QStringList Recent; // newest first, each path once, at most kMaxRecent

    // Puts a record first in the list and remembers its folder.
    void Used(const QString& absolutePath, const QString& folder) {
        Recent.removeAll(absolutePath);
        Recent.prepend(absolutePath);
        while (Recent.size() > kMaxRecent)
            Recent.removeLast();
        LastFolder = folder;
    }

    // As settings keys and values; the list takes every slot, empty ones clear older entries.
    QList<QPair<QString, QString>> Values() const {
        QList<QPair<QString, QString>> values{{QStringLiteral("Folder"), LastFolder}};
        for (int i = 0; i < kMaxRecent; ++i)
            values.append({QStringLiteral("Recent%1").arg(i + 1), Recent.value(i)});
        return values;
    }
    template <class TLookUp> static TRecordPlaces FromValues(const TLookUp& value) {
        TRecordPlaces places;
        places.LastFolder = value(QStringLiteral("Folder"));
        for (int i = 0; i < kMaxRecent; ++i)
            if (const QString path = value(QStringLiteral("Recent%1").arg(i + 1));
                !path.isEmpty() && !places.Recent.contains(path))
                places.Recent.append(path);
        return places;
    }
};
