#pragma once
// The application title: the text the error box is captioned with, derived
// from the executable's file name.

#include <QString>

namespace checkgrid {

// Drops the path, cuts the name at its first ".", keeps the first character
// as it is and lowers every character after it: "/opt/DEMO.EXE" gives "Demo",
// "checkgrid" gives "checkgrid".
QString applicationTitleFromFile(const QString& executablePath);

}  // namespace checkgrid
