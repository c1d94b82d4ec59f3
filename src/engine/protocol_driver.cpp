#include "engine/protocol_driver.h"

#include <utility>

namespace {

const QString kIsReady = QStringLiteral("isready");
const QString kUciNewGame = QStringLiteral("ucinewgame");

QString OptionLine(const QString& name, const QString& value) {
    if (value.isNull())
        return QStringLiteral("setoption name %1").arg(name);
    return QStringLiteral("setoption name %1 value %2").arg(name, value);
}

} // namespace

void TProtocolDriver::SetOption(const QString& name, const QString& value, bool park) {
    if (park || !IsFree()) {
        FPendingOptions.insert(name, value);
        return;
    }
    SendOptions({{name, value}});
}

void TProtocolDriver::StartSearch(const QString& positionCommand, const QString& searchCommand) {
    // A parked search is replaced, never queued behind another; what was asked of the old one
    // does not carry over.
    DropPendingSearch();
    if (!IsFree()) {
        FPendingPosition = positionCommand;
        FPendingSearch = searchCommand;
        return;
    }
    SendSearch(positionCommand, searchCommand);
}

void TProtocolDriver::Stop() {
    if (HasPendingSearch()) {
        FPendingStop = true;
        return;
    }
    if (!FUciOk || !FSearching || FStopSent)
        return;
    FStopSent = true;
    FSink.SendLine(QStringLiteral("stop"));
}

void TProtocolDriver::PonderHit() {
    if (HasPendingSearch()) {
        FPendingPonderHit = true;
        return;
    }
    if (!FUciOk || !FSearching || FPonderHitSent)
        return;
    FPonderHitSent = true;
    FSink.SendLine(QStringLiteral("ponderhit"));
}

void TProtocolDriver::DropPendingSearch() {
    FPendingPosition.clear();
    FPendingSearch.clear();
    FPendingStop = FPendingPonderHit = false;
}

void TProtocolDriver::NewGame() {
    if (IsFree())
        SendNewGame();
    else
        FPendingNewGame = kUciNewGame;
}

void TProtocolDriver::Evaluate(const QString& positionText) {
    if (!IsFree())
        return;
    FSink.SendLine(QStringLiteral("fen ") + positionText);
    FSink.SendLine(QStringLiteral("score"));
}

void TProtocolDriver::ProtocolStep(const QStringList& lines) {
    for (const QString& line : lines)
        ReadLine(line);
    if (!FPendingOptions.isEmpty() && IsFree()) {
        const TUciOptions options = std::exchange(FPendingOptions, {});
        SendOptions(options);
    }
    if (FOnOutput)
        FOnOutput(lines);
    if (IsFree() && !FPendingPosition.isEmpty() && !FPendingSearch.isEmpty()) {
        const QString position = std::exchange(FPendingPosition, {});
        const QString search = std::exchange(FPendingSearch, {});
        const bool ponderHit = std::exchange(FPendingPonderHit, false);
        const bool stop = std::exchange(FPendingStop, false);
        SendSearch(position, search);
        if (ponderHit)
            PonderHit();
        if (stop)
            Stop();
    }
    if (IsFree() && !FPendingNewGame.isEmpty()) {
        FPendingNewGame.clear();
        SendNewGame();
    }
}

void TProtocolDriver::ReadLine(const QString& line) {
    if (!FUciOk && line.startsWith(u"uciok")) {
        FUciOk = true;
        FReady = true;
    }
    if (!FReady && line.startsWith(u"readyok"))
        FReady = true;
    if (FSearching && line.startsWith(u"bestmove")) {
        FSearching = false;
        FReady = true;
    }
}

void TProtocolDriver::SendOptions(const TUciOptions& options) {
    FReady = false;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        FSink.SendLine(OptionLine(it.key(), it.value()));
    FSink.SendLine(kIsReady);
}

void TProtocolDriver::SendSearch(const QString& positionCommand, const QString& searchCommand) {
    FReady = false;
    FSearching = true;
    FStopSent = false;
    FPonderHitSent = false;
    FSink.SendLine(positionCommand);
    FSink.SendLine(searchCommand);
}

void TProtocolDriver::SendNewGame() {
    FReady = false;
    FSink.SendLine(kUciNewGame);
    FSink.SendLine(kIsReady);
}

void TProtocolDriver::Reset() {
    FUciOk = FSearching = FReady = FStopSent = FPonderHitSent = false;
    FPendingOptions.clear();
    DropPendingSearch();
    FPendingNewGame.clear();
}
