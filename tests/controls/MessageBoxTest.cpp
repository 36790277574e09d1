// The message boxes as the user sees them: owned by the window they block,
// not by whichever window is active; their text shown as plain text, byte for
// byte; the "Confirm" box in the middle of the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "checkgrid/controls/Dialogs.h"

using namespace checkgrid;

namespace {

// What a box looked like while it was open.
struct SeenBox {
    bool seen = false;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
    QRect geometry;
};

// Runs `show` while a timer waits for the message box it opens, notes what
// the box looks like and answers it with `key`.
SeenBox watchBox(const std::function<void()>& show, Qt::Key key) {
    SeenBox seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        watcher.stop();
        seen.seen = true;
        seen.parent = box->parentWidget();
        seen.title = box->windowTitle();
        seen.text = box->text();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelFormat = label->textFormat();
            seen.labelText = label->text();
        }
        seen.geometry = box->geometry();
        QTest::keyClick(box, key);
    });
    watcher.start(10);
    show();
    return seen;
}

class MessageBoxes : public testing::Test {
protected:
    MessageBoxes() {
        owner.setGeometry(201, 206, 574, 438);
        owner.show();
        control = new QWidget(&owner);
        // Another window is active, not the one the boxes belong to.
        active.setGeometry(0, 0, 100, 100);
        active.show();
        QApplication::setActiveWindow(&active);
        QTest::qWait(0);
    }

    QWidget owner;
    QWidget* control = nullptr;
    QWidget active;
};

TEST_F(MessageBoxes, ConfirmBelongsToTheAskingWindowAndStandsInTheMiddleOfTheScreen) {
    bool confirmed = true;
    const SeenBox box = watchBox([&] { confirmed = confirmDelete(control); }, Qt::Key_Escape);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.parent, &owner);
    EXPECT_EQ(box.title, "Confirm");
    EXPECT_EQ(box.text, "Delete record?");
    EXPECT_FALSE(confirmed);  // Esc
    // Its frame is centred; the frame's own width (unknown before the box is
    // first shown) may move it by a few pixels.
    const QPoint middle = owner.screen()->availableGeometry().center();
    EXPECT_LE((box.geometry.center() - middle).manhattanLength(), 8)
        << "centre " << box.geometry.center().x() << "," << box.geometry.center().y()
        << ", screen's middle " << middle.x() << "," << middle.y();
}

TEST_F(MessageBoxes, MarkupInATextIsShownAsItIs) {
    DialogRequest request;
    request.caption = QStringLiteral("checkgrid");
    request.icon = DialogIcon::Error;
    request.text = QStringLiteral("<b>Field</b> 'A&amp;B' <a href=\"x\">not</a> found.");
    request.owner = &owner;
    const SeenBox box = watchBox([&] { dialogs().show(request); }, Qt::Key_Return);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.parent, &owner);
    EXPECT_EQ(box.title, "checkgrid");
    EXPECT_EQ(box.labelFormat, Qt::PlainText);
    EXPECT_EQ(box.labelText, request.text);
    // Not asked to stand in the middle of the screen: over its owner.
    EXPECT_LE((box.geometry.center() - owner.geometry().center()).manhattanLength(), 8);
}

TEST_F(MessageBoxes, ABoxWithoutOwnerHasNoParent) {
    DialogRequest request;
    request.caption = QStringLiteral("Application Error");
    request.text = QStringLiteral("<i>x</i>");
    const SeenBox box = watchBox([&] { dialogs().show(request); }, Qt::Key_Return);
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.labelFormat, Qt::PlainText);
}

}  // namespace
