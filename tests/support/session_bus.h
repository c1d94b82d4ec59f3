#pragma once

#include <QtGlobal>

// With no session bus address, D-Bus "autolaunches" a bus by forking a helper the first time a
// menu bar asks for the desktop's global menu. A forked child of a sanitized, multithreaded
// process can hang before its exec, and the parent then waits on its pipe for good, so the
// window under test never opens. Tests, and the programs they start (which inherit it), get an
// address that fails at once instead; a real session bus, when there is one, is left alone.
inline void AvoidSessionBusAutolaunch() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tessaly-tests/bus");
}
