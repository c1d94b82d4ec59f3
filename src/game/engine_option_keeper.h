#pragma once

#include "engine/engine_option_set.h"

#include <QObject>

class CEngine;
class TdmMain;
class TEngineStarter;

// Keeps the engine's options as the user set them: after every handshake the stored values of
// the program that started are parked in the driver, so they go out with the program's own
// options and an "isready" before the first search. Committing an edited set stores it and
// sends what changed to the running engine.
class TEngineOptionKeeper : public QObject {
    Q_OBJECT

public:
    TEngineOptionKeeper(CEngine& engine, const TEngineStarter& starter, TdmMain& dataModule,
                        QObject* parent = nullptr);

    // Whether the running engine's options are known (it has answered its handshake).
    bool EngineReady() const;
    // The running engine's options with the stored values laid over them, and the values the
    // program gave the managed ones.
    TEngineOptionSet Current() const;
    // Stores the edited options for the running program and sends the values that differ from
    // what the engine has now. Returns the message for the user when they could not be stored.
    QString Commit(const TEngineOptionSet& edited);
    // Sends a button option at once (parked while the engine searches); returns the message
    // for the user when the engine could not be written to.
    QString PressButton(const QString& name);

private:
    void ParkStoredOptions();
    void NoteLineSent(const QString& line);
    QString Program() const;

    CEngine& FEngine;
    const TEngineStarter& FStarter;
    TdmMain& FDataModule;
    QMap<QString, QString> FProgramValues; // managed options as the program set them
    bool FReady = false;
};
