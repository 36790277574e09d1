// The task list's entry. The kit's controls keep an error that one of their
// event handlers raises until Qt has delivered the event; the application
// object throws it again then, outside Qt, and shows it.

#include <QApplication>

#include "TaskWindow.h"

namespace {

class TaskApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            const bool handled = QApplication::notify(receiver, event);
            throwKeptEventError();
            return handled;
        } catch (const EAbort&) {
        } catch (const Exception& error) {
            DialogRequest request;
            request.caption = applicationName();
            request.icon = DialogIcon::Error;
            request.text = QString::fromStdString(error.message());
            dialogs().show(request);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    TaskApplication application(argc, argv);
    TaskWindow window;
    window.show();
    return application.exec();
}
