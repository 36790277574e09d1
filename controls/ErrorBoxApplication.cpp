#include "checkgrid/controls/ErrorBoxApplication.h"

#include <QWidget>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/Dialogs.h"
#include "checkgrid/controls/EventErrors.h"

namespace checkgrid {

TErrorBoxApplication::TErrorBoxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QWidget* TErrorBoxApplication::mainWindow() const {
    return mainWindow_;
}

void TErrorBoxApplication::setMainWindow(QWidget* window) {
    mainWindow_ = window;
}

bool TErrorBoxApplication::notify(QObject* receiver, QEvent* event) {
    try {
        const bool handled = QApplication::notify(receiver, event);
        // An error a control raised while Qt delivered the event was kept
        // until Qt was done with it; it goes on to the error box from here.
        throwKeptEventError();
        return handled;
    } catch (const std::exception& error) {
        showException(error);
    }
    return false;
}

void TErrorBoxApplication::showException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) {
        return;
    }
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    DialogRequest request;
    request.caption = title();
    request.icon = DialogIcon::Error;
    request.text = withFullStop(QString::fromStdString(error.what()));
    request.buttons = {DialogButton::Ok};
    request.owner = mainWindow_;
    dialogs().show(request);
}

QString withFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}

}  // namespace checkgrid
