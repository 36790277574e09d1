#pragma once
// The texts of the program's own error boxes: the "Application Error" box and
// the fatal error's box.

#include <QString>
#include <cstdint>

namespace checkgrid {

// The message as the "Application Error" box shows it: followed by "." unless
// it ends with "." already, whatever its last character is (")" and "'" too).
// The error box has a rule of its own (withFullStop, the kit's).
QString withClosingFullStop(const QString& message);

// The "Application Error" text for a failure before the window exists:
// "Exception <class> in module <module> at <address>." and, on a second line,
// the message followed by its closing full stop. The address has eight hex
// digits.
QString startupFailureText(const QString& className, const QString& module, std::uintptr_t address,
                           const QString& message);

// The text of a fatal error that ends the program: the number right-aligned
// in the blanks of "Runtime error     at 00000000" so that one blank stays
// before "at", and the address as eight upper-case hex digits.
QString runtimeErrorText(int number, std::uintptr_t address);

}  // namespace checkgrid
