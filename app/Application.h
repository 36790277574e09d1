#pragma once
// TApplication: the program's application object. It is the kit's
// application object (every error an event handler raises goes to the error
// box, and the program goes on), with the program's own title derived from
// the executable's file name, the program's icon, and the "Application Error"
// box for a failure before the window exists.

#include <cstdint>
#include <exception>

#include "checkgrid/controls/ErrorBoxApplication.h"

namespace checkgrid {

class TApplication : public TErrorBoxApplication {
    Q_OBJECT
public:
    // argv goes to Qt only; the program reads no arguments of its own.
    TApplication(int& argc, char** argv);

    // The executable's file name without its path.
    QString moduleName() const;

    // The "Application Error" box for a failure before the window exists;
    // `address` is the place in the program, relative to its start, where
    // start-up was when the failure came back to it.
    void showStartupFailure(const std::exception& error, std::uintptr_t address) const;
};

// The class name the boxes give for an error: the program's own error
// classes by their names, any other exception by its C++ type.
QString errorClassName(const std::exception& error);

}  // namespace checkgrid
