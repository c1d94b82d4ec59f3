#pragma once

#include "config/location_settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

inline constexpr int kBarLayoutRowId = 1001;
inline constexpr int kDockLayoutRowId = 1002;

// The configuration database "config2.bin": saved layouts (table layout) and the numbered
// location rows (table location).
class TConfigDatabase {
    Q_DECLARE_TR_FUNCTIONS(TConfigDatabase)

public:
    explicit TConfigDatabase(QString connectionName = QStringLiteral("config"));
    ~TConfigDatabase();
    TConfigDatabase(const TConfigDatabase&) = delete;
    TConfigDatabase& operator=(const TConfigDatabase&) = delete;

    // Opens or creates the file. Messages for the user (a damaged file kept aside, a busy or
    // unreadable file left alone) are added to warnings. False when no database was opened.
    bool Open(const QString& path, QStringList& warnings);
    void Close();
    bool IsOpen() const { return FOpen; }
    const QString& ConnectionName() const { return FConnectionName; }
    // Whether the file was there with the program's tables when it was opened.
    bool Existed() const { return FExisted; }

    // Reads each row that exists; a missing row, an empty column or a value out of range keeps
    // its default (the last two with a warning).
    void LoadLocation(TLocationSettings& settings, TEngineLevel& level, QStringList& warnings);
    // Writes both layout blocks and every location row, each updated in place or appended, in
    // one transaction: all or nothing. False (see LastError()) when the database refused.
    bool Save(const QByteArray& barLayout, const QByteArray& dockLayout, TLocationSettings settings,
              TEngineLevel level);
    // The database's text for the last failed save.
    const QString& LastError() const { return FLastError; }

    std::optional<QByteArray> Layout(int id) const;

private:
    bool RowExists(const char* table, int id) const;
    bool SaveLocation(TLocationSettings& settings, TEngineLevel& level);
    bool SetLayout(int id, const QByteArray& content);
    bool Exec(QSqlQuery& query);

    QString FConnectionName;
    bool FOpen = false;
    bool FExisted = false;
    QString FLastError;
};
