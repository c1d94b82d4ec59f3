#pragma once

#include "config/dmmain.h"
#include "link/x11_display.h"
#include "link/x11_input.h"
#include "link/x11_screen.h"

#include <QTextStream>
#include <memory>

// What both link commands open: the desktop (the X server of $DISPLAY) and the program's
// settings with "connect.bin".
struct TCliLinkDesk {
    TX11Display Display;
    TX11Screen Screen{Display};
    TX11Input Input{Display};
    std::unique_ptr<TdmMain> Data;

    // Opens both; false with the reason written to err.
    bool Open(QTextStream& err);
};

// The value after an option, as "--name VALUE"; false when the option is there without one.
bool TakeOption(QStringList& args, const QString& name, QString& value);
