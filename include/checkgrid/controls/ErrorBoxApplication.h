#pragma once
// TErrorBoxApplication: the application object of a program built on the
// kit. Errors that the controls' event handlers raise are kept back from Qt's
// event delivery (controls/EventErrors.h); this object throws each of them
// again once Qt is done with the event and shows it in the error box, and
// the program goes on. With a plain QApplication those errors are lost.
//
//     TErrorBoxApplication application(argc, argv);
//     MyWindow window;
//     application.setMainWindow(&window);
//     window.show();
//     return application.exec();

#include <QApplication>
#include <QPointer>
#include <QString>
#include <exception>

class QWidget;

namespace checkgrid {

// The application object that shows the controls' errors: see the file's description.
class TErrorBoxApplication : public QApplication {
    Q_OBJECT
public:
    // As QApplication(argc, argv): one per process, made before any widget;
    // `argc` and `argv` must outlive it.
    TErrorBoxApplication(int& argc, char** argv);

    // The error box's caption: the application name (by default the
    // executable's file name) unless another title is set.
    QString title() const { return title_.isNull() ? applicationName() : title_; }
    // Sets the error box's caption; a null string returns to the application name.
    void setTitle(const QString& title) { title_ = title; }

    // The window that owns the error boxes and that they block, whichever
    // window is active; none until set (a box of its own then).
    QWidget* mainWindow() const;
    // Sets the window that owns the error boxes (not owned; forgotten when freed).
    void setMainWindow(QWidget* window);

    // Every event goes through here. An error raised while it is delivered,
    // or kept by a control until then, ends the event: it counts as not
    // handled, and showException() shows the error. Other events go on.
    bool notify(QObject* receiver, QEvent* event) override;

    // The error box. The silent error EAbort shows nothing; otherwise a mouse
    // capture is cancelled first, then a modal box shows the message with
    // its full stop (withFullStop), captioned with the title, with the error
    // icon and one OK button, owned by the main window. A program that does
    // more with an error (records it) overrides this and calls it.
    virtual void showException(const std::exception& error);

private:
    QString title_;
    QPointer<QWidget> mainWindow_;
};

// The message as the error box shows it: a "." is appended when the message
// is not empty and its last character sorts after "." in character code
// (letters and digits do; ".", "!", ",", ")" and a blank do not).
QString withFullStop(const QString& message);

}  // namespace checkgrid
