// The task list's entry. The kit's application object shows an error that
// one of the controls' event handlers raises in the error box, owned by the
// task list's window, and the program goes on.

#include "TaskWindow.h"

using namespace checkgrid;

int main(int argc, char** argv) {
    TErrorBoxApplication application(argc, argv);
    TaskWindow window;
    application.setMainWindow(&window);
    window.show();
    return application.exec();
}
