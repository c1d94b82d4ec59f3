#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>

// The engine options the user set, per engine program, in a table of our own in the
// configuration database ("engine_option"). The table is made on first use, so a file from an
// earlier version stays valid.
class TEngineOptionStore {
    Q_DECLARE_TR_FUNCTIONS(TEngineOptionStore)

public:
    explicit TEngineOptionStore(QString connectionName)
        : FConnectionName(std::move(connectionName)) {}

    // The stored values of one program; empty when none are stored or the database is closed.
    QMap<QString, QString> Load(const QString& program) const;
    // Replaces the stored values of one program, all or nothing. False (see LastError()) when
    // the database is closed or refused.
    bool Save(const QString& program, const QMap<QString, QString>& values);
    const QString& LastError() const { return FLastError; }

private:
    bool EnsureTable() const;

    QString FConnectionName;
    QString FLastError;
};
