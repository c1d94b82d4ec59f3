#pragma once

#include <QString>

// The text of the about box: program, version, licence and the credits of the data shipped
// with the program.
QString AboutText();
