/*
 * Shows modal messages and questions through a replaceable Dialogs object, falling back to one
 * built on QMessageBox when none is installed. A DialogRequest names the caption, icon, plain
 * text, owner, buttons, default and escape button. The message-box implementation adds a pushed
 * button for each requested one and maps the clicked one back to its DialogButton. confirmDelete
 * builds such a request for deleting a record and answers true only for Ok.
 */
#include "checkgrid/controls/Dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace checkgrid {

namespace {

// Information, and any value not listed, falls through to the Information icon.
QMessageBox::Icon toQt(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::Error:
            return QMessageBox::Critical;
        case DialogIcon::Question:
            return QMessageBox::Question;
        case DialogIcon::Warning:
            return QMessageBox::Warning;
        case DialogIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

// A message box that can stand in the middle of its screen. Its size is
// known only once it is about to show, and a position set then is the one
// the window system maps it at (a Wayland compositor places it itself).
class MessageBox : public QMessageBox {
public:
    explicit MessageBox(const DialogRequest& request)
        : QMessageBox(toQt(request.icon), request.caption, request.text, QMessageBox::NoButton,
                      request.owner),
          centredOnScreen_(request.centredOnScreen) {
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // A spontaneous show comes from the window system, so only shows the program asks for move
        // the box. It is centred in the available area of the parent's screen when there is a
        // parent: a 400-pixel box on a 1920-pixel area at x 0 goes to x 760.
        if (centredOnScreen_ && !event->spontaneous()) {
            const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
            const QRect area = shownOn->availableGeometry();
            move(area.x() + (area.width() - width()) / 2,
                 area.y() + (area.height() - height()) / 2);
        }
    }

private:
    bool centredOnScreen_;
};

class MessageBoxDialogs : public Dialogs {
public:
    DialogButton show(const DialogRequest& request) override {
        MessageBox box(request);
        QAbstractButton* escape = nullptr;
        std::vector<std::pair<QAbstractButton*, DialogButton>> buttons;
        for (DialogButton button : request.buttons) {
            // Ok takes the accept role; any other requested button is shown as Cancel with the
            // reject role.
            QPushButton* added =
                button == DialogButton::Ok
                    ? box.addButton(QMessageBox::tr("OK"), QMessageBox::AcceptRole)
                    : box.addButton(QMessageBox::tr("Cancel"), QMessageBox::RejectRole);
            buttons.emplace_back(added, button);
            if (button == request.defaultButton) {
                box.setDefaultButton(added);
            }
            if (button == request.escapeButton) {
                escape = added;
            }
        }
        if (escape) {
            box.setEscapeButton(escape);
        }
        box.exec();
        for (const auto& [widget, button] : buttons) {
            if (box.clickedButton() == widget) {
                return button;
            }
        }
        // When no listed button was clicked, the answer is the request's escape button.
        return request.escapeButton;
    }
};

MessageBoxDialogs& messageBoxDialogs() {
    static MessageBoxDialogs instance;
    return instance;
}

// When installDialogs sets it, it serves every caller of dialogs(); setting nullptr brings back
// the message boxes.
Dialogs* installed = nullptr;

}  // namespace

Dialogs& dialogs() {
    return installed ? *installed : messageBoxDialogs();
}

void installDialogs(Dialogs* replacement) {
    installed = replacement;
}

bool confirmDelete(QWidget* asking) {
    DialogRequest request;
    request.owner = asking ? asking->window() : nullptr;
    request.centredOnScreen = true;
    request.caption = QStringLiteral("Confirm");
    request.icon = DialogIcon::Question;
    request.text = QStringLiteral("Delete record?");
    request.buttons = {DialogButton::Ok, DialogButton::Cancel};
    request.defaultButton = DialogButton::Ok;
    request.escapeButton = DialogButton::Cancel;
    return dialogs().show(request) == DialogButton::Ok;
}

}  // namespace checkgrid
