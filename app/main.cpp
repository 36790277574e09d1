// checkgrid: one window that shows fields which are not Boolean as check boxes.

#include <cstdio>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/FatalError.h"
#include "app/Startup.h"
#include "form/Form1.h"

using namespace checkgrid;

int main(int argc, char** argv) {
    if (const std::optional<CommandLineAnswer> answer =
            answerCommandLine(argumentList(argc, argv))) {
        std::fputs(qPrintable(answer->text), stdout);
        return answer->exitCode;
    }
    installFatalErrorHandler();
    TApplication application(argc, argv);
    return runMainWindow(application, [] { return std::unique_ptr<QWidget>(createForm1()); });
}
