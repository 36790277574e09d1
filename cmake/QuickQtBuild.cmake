# Precompiled headers and unity builds for the targets that compile against
# Qt Widgets.
#
# About half the time spent compiling a widget or widget-test source goes into
# parsing the same Qt (and test framework) headers again. A target with
# several sources parses them once into a precompiled header instead. A widget
# test program is also compiled as one unit (its sources joined): its test
# files share the same fixtures and test framework templates, which are then
# instantiated once. So helpers in a test file's anonymous namespace need
# names that no other file of the same test program uses. What the two saved
# in build time: docs/performance.md, "Build settings".
# The headers below are only the ones nearly every such source includes anyway.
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

# checkgrid_quick_qt_build(TARGET [TESTS]): TESTS marks a test program: the test
# framework, and Qt's test helpers for a target that links them, join the
# precompiled headers, and the program is built as one unit. Call it after the
# target's target_link_libraries().
function(checkgrid_quick_qt_build target)
    set(headers ${CHECKGRID_QT_PRECOMPILED})
    if("TESTS" IN_LIST ARGN)
        list(APPEND headers <gtest/gtest.h>)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if("Qt6::Test" IN_LIST libraries)
            list(APPEND headers <QTest>)
        endif()
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
