#pragma once
// Answers the next message box with its default button, keeping its text.

#include <QApplication>
#include <QMessageBox>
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
