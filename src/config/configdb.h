#pragma once

#include "config/location_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The configuration database "config2.bin": saved layouts (table layout) and the numbered
// location rows (table location).
class TConfigDatabase {
public:
    explicit TConfigDatabase(QString connectionName = QStringLiteral("config"));
    ~TConfigDatabase();
    TConfigDatabase(const TConfigDatabase&) = delete;
    TConfigDatabase& operator=(const TConfigDatabase&) = delete;

    // Opens or creates the file. Messages for the user (a damaged file kept aside) are added
    // to warnings. False only when no usable database could be made.
    bool Open(const QString& path, QStringList& warnings);
    void Close();
    bool IsOpen() const { return FOpen; }
    // Whether the file was there with the program's tables when it was opened.
    bool Existed() const { return FExisted; }

    // Reads each row that exists; a missing row, an empty column or a value out of range keeps
    // its default (the last two with a warning).
    void LoadLocation(TLocationSettings& settings, TEngineLevel& level, QStringList& warnings);
    // Updates each row in place or appends it. False when the database refused.
    bool SaveLocation(TLocationSettings settings, TEngineLevel level);

    std::optional<QByteArray> Layout(int id) const;
    bool SetLayout(int id, const QByteArray& content);

private:
    bool RowExists(const char* table, int id) const;

    QString FConnectionName;
    bool FOpen = false;
    bool FExisted = false;
};
