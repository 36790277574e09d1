/*
 * Sets up the program's application object and shows its start-up failure box. The constructor
 * captions the error box from the executable's name and sets the window icon. showStartupFailure
 * fills a DialogRequest from errorClassName, moduleName, the given address and the exception's
 * message, then passes it to dialogs().
 */
#include "app/Application.h"

#include <cxxabi.h>

#include <QFileInfo>
#include <QIcon>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/ApplicationTitle.h"
#include "app/ErrorText.h"
#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/Dialogs.h"

namespace checkgrid {

QString errorClassName(const std::exception& error) {
    // The program's own Exception classes give their name through className(), so they skip
    // demangling.
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return QString::fromLatin1(own->className());
    }
    // Any other exception is named by its C++ type, demangled from the mangled name that typeid
    // gives.
    int status = 0;
    // __cxa_demangle returns a buffer allocated with malloc, so the unique_ptr frees it with
    // std::free, even if the QString conversion below throws.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
    // A nonzero status or a null result means demangling failed; the box then shows the raw
    // mangled name rather than nothing.
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : typeid(error).name());
}

TApplication::TApplication(int& argc, char** argv) : TErrorBoxApplication(argc, argv) {
    // The error box's caption, "checkgrid" for the executable checkgrid. It
    // is not set as Qt's display name: Qt would append that to every window
    // title ("Form1 - ...").
    setTitle(applicationTitleFromFile(applicationFilePath()));
    setWindowIcon(QIcon(QStringLiteral(":/icons/checkgrid.xpm")));
}

QString TApplication::moduleName() const {
    return QFileInfo(applicationFilePath()).fileName();
}

void TApplication::showStartupFailure(const std::exception& error, std::uintptr_t address) const {
    DialogRequest request;
    request.caption = QStringLiteral("Application Error");
    request.icon = DialogIcon::Error;
    request.text = startupFailureText(errorClassName(error), moduleName(), address,
                                      QString::fromStdString(error.what()));
    request.buttons = {DialogButton::Ok};
    dialogs().show(request);
}

}  // namespace checkgrid
