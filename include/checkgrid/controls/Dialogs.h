#pragma once
// Everything that asks the user something goes through one small interface:
// the error box, the "Confirm" question and the start-up failure box. The real
// implementation shows a QMessageBox; tests install a scripted one.

#include <QString>
#include <vector>

class QWidget;

namespace checkgrid {

// The icon of a box: error, question, warning or information.
enum class DialogIcon { Error, Question, Warning, Information };
// A button of a box, and the answer it gives.
enum class DialogButton { Ok, Cancel };

// What a box shows and how it answers; Dialogs::show() takes it.
struct DialogRequest {
    // The box's window title.
    QString caption;
    // The icon beside the text.
    DialogIcon icon = DialogIcon::Information;
    // The message, plain text.
    QString text;
    // The buttons, in order; not empty.
    std::vector<DialogButton> buttons{DialogButton::Ok};
    // The answer of Return; one of `buttons`.
    DialogButton defaultButton = DialogButton::Ok;
    // The answer when the box is closed or Esc is pressed.
    DialogButton escapeButton = DialogButton::Ok;
    // The window the box belongs to and blocks, whichever window is active;
    // none for a box shown before any window exists.
    QWidget* owner = nullptr;
    // Centred on the owner's screen, where the platform lets a program place
    // its windows; otherwise the platform's place for a box (over its owner).
    bool centredOnScreen = false;
};

// The one way the kit asks the user. A test installs its own (installDialogs())
// that records each request and answers as its script says, for example OK to
// the "Confirm" box of a delete.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal box and returns the button that closed it. Its text is
    // plain text, shown as it is: markup in it is never interpreted.
    virtual DialogButton show(const DialogRequest& request) = 0;
};

// The dialogs in force: the QMessageBox one unless another was installed.
Dialogs& dialogs();
// Installs `replacement` (not owned); nullptr restores the QMessageBox one.
void installDialogs(Dialogs* replacement);

// "Confirm" with the question icon, "Delete record?", OK (default) and
// Cancel (Esc), owned by the window of the control that asks and centred on
// the screen. True only for OK.
bool confirmDelete(QWidget* asking);

}  // namespace checkgrid
