#pragma once

#include <QStringList>

// One sub-command of tessaly-cli: takes the arguments after its name, returns the exit code.
using CliCommandFn = int (*)(const QStringList& args);

struct CliCommand {
    const char* name;
    const char* usage;
    CliCommandFn run;
};
