#include "app/ApplicationTitle.h"

namespace checkgrid {

QString applicationTitleFromFile(const QString& executablePath) {
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    // The first character stays as it is: "checkgrid" stays "checkgrid".
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace checkgrid
