#pragma once
// The style's state flag that draws a check box ticked, clear or grey.

#include <QStyle>

namespace checkgrid {

inline QStyle::State checkBoxStyleState(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked:
            return QStyle::State_On;
        case Qt::Unchecked:
            return QStyle::State_Off;
        case Qt::PartiallyChecked:
            break;
    }
    return QStyle::State_NoChange;
}

}  // namespace checkgrid
