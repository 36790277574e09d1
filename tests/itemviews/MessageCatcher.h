#pragma once
// Answers the message boxes a test makes the window show.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class MessageCatcher : public QObject {
public:
    MessageCatcher() {
        QTimer::singleShot(0, this, [this] { catchBox(); });
    }
    QString text;

private:
    void catchBox() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->done(QMessageBox::Ok);
            return;
        }
        QTimer::singleShot(10, this, [this] { catchBox(); });
    }
};

// Answers each message box that comes with the next of `buttons`, by the
// button's text, keeping every box's text.
class MessageAnswers : public QObject {
public:
    explicit MessageAnswers(QStringList buttons) : buttons_(std::move(buttons)) {
        QTimer::singleShot(0, this, [this] { answer(); });
    }
    QStringList texts;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible() && !buttons_.isEmpty()) {
            texts.append(box->text());
            const QString wanted = buttons_.takeFirst();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == wanted) {
                    button->click();
                    break;
                }
            }
        }
        if (!buttons_.isEmpty()) {
            QTimer::singleShot(10, this, [this] { answer(); });
        }
    }

    QStringList buttons_;
};
