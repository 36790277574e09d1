#pragma once
// The application object of the widget tests. Like the program's own, it
// shows every error an event handler raises through the dialogs interface
// (the scripted one in tests), EAbort silently, including the errors the
// controls keep until Qt has finished delivering an event. It also keeps the
// class name and message of each error shown, so tests can tell which one
// arrived.

#include <QApplication>
#include <string>
#include <vector>

#include "component/Exceptions.h"
#include "controls/Dialogs.h"
#include "controls/EventErrors.h"

struct ReportedError {
    std::string className;
    std::string message;
};

class ErrorReportingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            const bool handled = QApplication::notify(receiver, event);
            throwKeptEventError();
            return handled;
        } catch (const EAbort&) {
        } catch (const Exception& error) {
            reported.push_back({error.className(), error.message()});
            DialogRequest request;
            request.caption = applicationName();
            request.icon = DialogIcon::Error;
            request.text = QString::fromStdString(error.message());
            dialogs().show(request);
        }
        return false;
    }

    static ErrorReportingApplication& instance() {
        return *static_cast<ErrorReportingApplication*>(QCoreApplication::instance());
    }

    std::vector<ReportedError> reported;
};
