#include "game/engine_option_keeper.h"

#include "config/dmmain.h"
#include "config/tessaly_error.h"
#include "engine/engine.h"
#include "game/engine_starter.h"

TEngineOptionKeeper::TEngineOptionKeeper(CEngine& engine, const TEngineStarter& starter,
                                         TdmMain& dataModule, QObject* parent)
    : QObject(parent), FEngine(engine), FStarter(starter), FDataModule(dataModule) {
    // Before the handshake's lines reach the driver (they follow from the event loop), so the
    // values are parked and leave right after "uciok".
    connect(&FEngine, &CEngine::EngineStarted, this, &TEngineOptionKeeper::ParkStoredOptions);
    connect(&FEngine, &CEngine::LineSent, this, &TEngineOptionKeeper::NoteLineSent);
    connect(&FEngine, &CEngine::EngineStartFailed, this, [this] { FReady = false; });
    connect(&FEngine, &CEngine::EngineTerminated, this, [this] { FReady = false; });
}

QString TEngineOptionKeeper::Program() const {
    return FStarter.Program();
}

bool TEngineOptionKeeper::EngineReady() const {
    return FReady && FEngine.IsRunning();
}

TEngineOptionSet TEngineOptionKeeper::Current() const {
    TEngineOptionSet options(FEngine.OptionLines(), FDataModule.EngineOptions().Load(Program()));
    for (auto it = FProgramValues.cbegin(); it != FProgramValues.cend(); ++it)
        options.SetManagedValue(it.key(), it.value());
    return options;
}

void TEngineOptionKeeper::NoteLineSent(const QString& line) {
    static const QString prefix = QStringLiteral("setoption name ");
    static const QString separator = QStringLiteral(" value ");
    const qsizetype at = line.indexOf(separator);
    if (!line.startsWith(prefix) || at < 0)
        return;
    const QString name = line.mid(prefix.size(), at - prefix.size());
    if (IsProgramManagedOption(name))
        FProgramValues.insert(name, line.mid(at + separator.size()));
}

void TEngineOptionKeeper::ParkStoredOptions() {
    FReady = true;
    FProgramValues.clear(); // what the program sets this start follows the handshake
    const QMap<QString, QString> values = Current().ChangedValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        FEngine.SetOption(it.key(), it.value(), true);
}

QString TEngineOptionKeeper::Commit(const TEngineOptionSet& edited) {
    const TEngineOptionSet before = Current();
    TEngineOptionStore store = FDataModule.EngineOptions();
    const bool stored = store.Save(Program(), edited.ChangedValues());
    if (EngineReady()) {
        try {
            const QMap<QString, QString> changed = edited.DifferencesFrom(before);
            for (auto it = changed.cbegin(); it != changed.cend(); ++it)
                FEngine.SetOption(it.key(), it.value(), false);
        } catch (const TessalyError& error) {
            return error.Message();
        }
    }
    if (!stored)
        return tr("无法保存引擎参数: %1").arg(store.LastError());
    return {};
}

QString TEngineOptionKeeper::PressButton(const QString& name) {
    if (!EngineReady())
        return {};
    try {
        FEngine.SetOption(name, QString(), false);
    } catch (const TessalyError& error) {
        return error.Message();
    }
    return {};
}
