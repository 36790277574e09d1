# Precompiled headers for the targets that compile against Qt Widgets.
#
# About half the time spent compiling a widget or widget-test source goes into
# parsing the same Qt (and test framework) headers again. A target with
# several sources parses them once into a precompiled header instead. Measured
# on two cores, a clean release build took 3.5 instead of 4 minutes, and a
# sixth less processor time (`-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON` builds
# without). The headers below are only the ones nearly every such source
# includes anyway.
set(CHECKGRID_QT_PRECOMPILED
    <QAccessible>
    <QApplication>
    <QEvent>
    <QKeyEvent>
    <QMouseEvent>
    <QPainter>
    <QString>
    <QStyle>
    <QStyleOption>
    <QWidget>
    <functional>
    <memory>
    <string>
    <vector>
)

# checkgrid_precompile_qt(TARGET [TESTS]): TESTS adds the test framework, and
# Qt's test helpers for a target that links them. Call it after the target's
# target_link_libraries().
function(checkgrid_precompile_qt target)
    set(headers ${CHECKGRID_QT_PRECOMPILED})
    if("TESTS" IN_LIST ARGN)
        list(APPEND headers <gtest/gtest.h>)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if("Qt6::Test" IN_LIST libraries)
            list(APPEND headers <QTest>)
        endif()
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
