/*
 * Reads the description stored for a class name from the Qt resource :/descriptions/<name>, and
 * throws EResNotFound when that resource cannot be opened.
 */
#include "form/StoredDescription.h"

#include <QFile>

#include "checkgrid/component/Exceptions.h"

namespace checkgrid {

std::string storedDescription(std::string_view className) {
    const QString path =
        QStringLiteral(":/descriptions/") +
        QString::fromUtf8(className.data(), static_cast<qsizetype>(className.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EResNotFound("Resource " + std::string(className) + " not found");
    }
    // The whole resource is returned as its raw bytes.
    return file.readAll().toStdString();
}

}  // namespace checkgrid
