#pragma once
// Failures the user reads: the program prints them, or shows them in a box.

#include <QString>
#include <QStringList>
#include <stdexcept>

[[noreturn]] inline void failForUser(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// A list of names for a message: "a, b, c", or "none".
inline QString listOfNames(const QStringList& names) {
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}
