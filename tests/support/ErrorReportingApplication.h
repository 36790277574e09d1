#pragma once
// The application object of the widget tests: the kit's own, which shows
// every error an event handler raises through the dialogs interface (the
// scripted one in tests), including the errors the controls keep until Qt has
// finished delivering an event. It also keeps the class name and message of
// each error it shows, so tests can tell which one arrived.

#include <QApplication>
#include <string>
#include <typeinfo>
#include <vector>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/ErrorBoxApplication.h"

using namespace checkgrid;

struct ReportedError {
    std::string className;
    std::string message;
};

class ErrorReportingApplication : public TErrorBoxApplication {
public:
    using TErrorBoxApplication::TErrorBoxApplication;

    void showException(const std::exception& error) override {
        if (!dynamic_cast<const EAbort*>(&error)) {
            const auto* own = dynamic_cast<const Exception*>(&error);
            reported.push_back({own ? own->className() : typeid(error).name(), error.what()});
        }
        TErrorBoxApplication::showException(error);
    }

    static ErrorReportingApplication& instance() {
        return *static_cast<ErrorReportingApplication*>(QCoreApplication::instance());
    }

    std::vector<ReportedError> reported;
};
