#pragma once
// The application object of the app tests' run (created in TestMain.cpp).

#include <QApplication>

#include "app/Application.h"

using namespace checkgrid;

inline TApplication& application() {
    return *static_cast<TApplication*>(QApplication::instance());
}
