#pragma once

#include <QStringList>

// tessaly-cli engine-check [PATH] [--protocol auto|native|uci|fairy] [--depth N] [--log]
int CmdEngineCheck(const QStringList& args);
