// The main window built from its stored description, as the user meets it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "checkgrid/component/DescriptionReader.h"
#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/Label.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/ClientDataSet.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"
#include "form/ComponentClasses.h"
#include "form/Form1.h"
#include "form/StoredDescription.h"

using namespace checkgrid;

namespace {

// Each test gets a freshly built window. It stays hidden unless the test calls showAndActivate.
class Form1Test : public testing::Test {
protected:
    std::unique_ptr<TForm1> form = createForm1();

    // Waits until the shown window is active. A failure here returns only from this helper.
    void showAndActivate() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

QString accessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST_F(Form1Test, OpensAtItsStoredPlaceAndSizeWithItsTitle) {
    showAndActivate();
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(accessibleName(form.get()), "Form1");
    // No window manager frames the window here: the client area takes the whole outer size.
    EXPECT_EQ(form->frameGeometry(), QRect(201, 206, 574, 438));
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The window's background takes the button colour, and so does the client area's.
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    EXPECT_EQ(form->clientArea()->palette().color(QPalette::Window),
              form->palette().color(QPalette::Button));
}

// For each stored component, checks its field, name, class, owner and lookup by name. Controls
// must also sit directly in the client area.
TEST_F(Form1Test, OwnsTheEighteenComponentsThroughItsFields) {
    struct Field {
        const char* name;
        const char* className;
        TComponent* component;
    };
    const Field expected[] = {
        {"ClientDataSet1", "TClientDataSet", form->ClientDataSet1},
        {"DataSource1", "TDataSource", form->DataSource1},
        {"DBNavigator1", "TDBNavigator", form->DBNavigator1},
        {"DBGrid1", "TDBGrid", form->DBGrid1},
        {"ClientDataSet1AInt", "TIntegerField", form->ClientDataSet1AInt},
        {"ClientDataSet1AStr", "TStringField", form->ClientDataSet1AStr},
        {"ClientDataSet1ABoolean", "TBooleanField", form->ClientDataSet1ABoolean},
        {"DBText1", "TDBText", form->DBText1},
        {"Label1", "TLabel", form->Label1},
        {"Label2", "TLabel", form->Label2},
        {"Label3", "TLabel", form->Label3},
        {"DBText2", "TDBText", form->DBText2},
        {"ClientDataSet1StrShowCheck", "TStringField", form->ClientDataSet1StrShowCheck},
        {"Label4", "TLabel", form->Label4},
        {"DBText3", "TDBText", form->DBText3},
        {"DBCheckBox1", "TDBCheckBox", form->DBCheckBox1},
        {"DBCheckBox2", "TDBCheckBox", form->DBCheckBox2},
        {"DBCheckBox3", "TDBCheckBox", form->DBCheckBox3},
    };
    // Exactly 18 components are owned by the window.
    EXPECT_EQ(form->components().size(), 18u);
    for (const Field& field : expected) {
        SCOPED_TRACE(field.name);
        ASSERT_NE(field.component, nullptr);
        EXPECT_EQ(field.component->name(), field.name);
        EXPECT_STREQ(field.component->className(), field.className);
        EXPECT_EQ(field.component->owner(), form.get());
        EXPECT_EQ(form->findComponent(field.name), field.component);
        // Only controls have a parent widget; non-visual components such as the record set and its
        // fields are skipped.
        if (auto* control = dynamic_cast<TControl*>(field.component)) {
            EXPECT_EQ(control->parentWidget(), form->clientArea());
        }
    }
    // References written in the description must resolve to the very objects held in the fields.
    EXPECT_EQ(form->ClientDataSet1AStr->dataSet(), form->ClientDataSet1);
    EXPECT_EQ(form->DataSource1->dataSet(), form->ClientDataSet1);
    EXPECT_EQ(form->DBText2->dataSource(), form->DataSource1);
    EXPECT_EQ(form->DBText3->dataField(), "StrShowCheck");
}

TEST_F(Form1Test, FieldsForgetAComponentFreedBeforeTheWindow) {
    // Deleting a component directly, not through the window, must clear the matching field and
    // drop the owned count to 17.
    delete form->Label3;
    EXPECT_EQ(form->Label3, nullptr);
    EXPECT_EQ(form->components().size(), 17u);
}

TEST_F(Form1Test, StartsWithTheRecordSetOpenAndEmpty) {
    // The record set is already open in browse state with no records, so every text control shows
    // nothing and has an empty accessible name.
    EXPECT_EQ(form->ClientDataSet1->state(), TDataSetState::dsBrowse);
    EXPECT_EQ(form->ClientDataSet1->recordCount(), 0);
    for (TDBText* text : {form->DBText1, form->DBText2, form->DBText3}) {
        EXPECT_EQ(text->shownText(), "") << text->name();
        EXPECT_EQ(accessibleName(text), "") << text->name();
    }
}

TEST_F(Form1Test, LabelsShowTheirCaptionsWhole) {
    showAndActivate();
    const std::pair<TLabel*, QString> captions[] = {
        {form->Label1, QStringLiteral("本程序演示用 DBGrid 来显示非Boolean类型的字段为CheckBox")},
        {form->Label2, QStringLiteral("AInt=")},
        {form->Label3, QStringLiteral("AStr=")},
        {form->Label4, QStringLiteral("StrShowCheck=")},
    };
    // Each label shows its caption, exposes it as a static-text name, sits at its stored top-left,
    // is at most 2 pixels wider than its text, and takes no tab focus.
    for (const auto& [label, caption] : captions) {
        SCOPED_TRACE(label->name());
        EXPECT_EQ(label->shownText(), caption);
        EXPECT_EQ(accessibleName(label), caption);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::StaticText);
        EXPECT_EQ(label->pos(), label->storedBounds().topLeft());
        // Sized to its text, so nothing of the caption is cut.
        const QFontMetrics metrics(label->font());
        EXPECT_GE(label->width(), metrics.horizontalAdvance(caption));
        EXPECT_LE(label->width(), metrics.horizontalAdvance(caption) + 2);
        EXPECT_GE(label->height(), metrics.height());
        EXPECT_FALSE(label->focusPolicy() & Qt::TabFocus);
    }
    // Counts UTF-16 units of the QString, 39 for this mixed Chinese and Latin caption.
    EXPECT_EQ(form->Label1->shownText().size(), 39);

    // The caption is drawn up to the label's right end.
    QImage image = form->Label1->grab().toImage();
    const QRgb background = form->palette().color(QPalette::Window).rgb();
    // Scans the rendered label for the rightmost column holding any pixel that differs from the
    // window colour.
    int rightmostInk = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                rightmostInk = x;
            }
        }
    }
    // Ink must reach within 12 pixels of the image's right edge.
    EXPECT_GE(rightmostInk, image.width() - 12);
}

// Every caption, measured in the font the control actually uses, fits the
// space the window gives it at 96 dots per inch: a label up to the next
// control to its right (or the client area's end), a check box's caption the
// room its box leaves. The stored face is not on Linux; its substitute,
// Liberation Sans, has nearly its metrics.
TEST_F(Form1Test, EveryCaptionFitsTheSpaceItsControlGivesIt) {
    showAndActivate();
    QWidget* area = form->clientArea();
    // Only direct children of the client area are compared, so the inner widgets of the grid or
    // navigator are not counted.
    const auto controls = area->findChildren<TControl*>(Qt::FindDirectChildrenOnly);
    // The room right of `control` on its own lines, up to the next control.
    auto roomRightOf = [&](const TControl* control) {
        const QRect bounds = control->geometry();
        int limit = area->width();
        for (const TControl* other : controls) {
            const QRect o = other->geometry();
            if (other != control && o.left() >= bounds.left() && o.top() < bounds.bottom() &&
                o.bottom() > bounds.top()) {
                limit = std::min(limit, o.left());
            }
        }
        return limit - bounds.left();
    };
    for (TLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4}) {
        SCOPED_TRACE(label->name());
        EXPECT_EQ(QFontInfo(label->font()).family().toStdString(), "Liberation Sans");
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->shownText());
        EXPECT_LE(textWidth, roomRightOf(label));
        // A label's text must fit both the room beside it and its own width.
        EXPECT_LE(textWidth, label->width());
    }
    for (TDBCheckBox* box : {form->DBCheckBox1, form->DBCheckBox2, form->DBCheckBox3}) {
        SCOPED_TRACE(box->name());
        EXPECT_EQ(QFontInfo(box->font()).family().toStdString(), "Liberation Sans");
        // Builds the same style option the check box would paint with, then asks the style for the
        // contents rectangle beside the indicator box. The caption's width must fit inside it.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->caption();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->caption()), room.width())
            << box->caption().toStdString() << " in " << room.width() << " pixels";
    }
}

TEST_F(Form1Test, TextsShowTheCurrentRecordsFields) {
    TClientDataSet& set = *form->ClientDataSet1;
    // Inserting runs the window's after-insert handler. The text controls follow field edits at
    // once, before any post.
    set.insert();
    // The after-insert handler gave the new record AInt = 1.
    EXPECT_EQ(form->DBText1->shownText(), "1");
    EXPECT_EQ(form->DBText2->shownText(), "");
    form->ClientDataSet1AStr->setAsString("a&b");
    form->ClientDataSet1StrShowCheck->setAsString("aa");
    // The ampersand is shown as written, not taken as a shortcut marker.
    EXPECT_EQ(form->DBText2->shownText(), "a&b");
    EXPECT_EQ(accessibleName(form->DBText2), "a&b");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->DBText2)->role(),
              QAccessible::StaticText);
    EXPECT_EQ(form->DBText3->shownText(), "aa");
    EXPECT_EQ(form->DBText1->size(), QSize(65, 17));

    // After the post there is one record. A second insert blanks the texts, cancel brings back the
    // posted record, and close empties every text.
    set.post();
    EXPECT_EQ(set.recordCount(), 1);
    EXPECT_EQ(form->DBText1->shownText(), "1");
    set.insert();
    EXPECT_EQ(form->DBText2->shownText(), "");
    set.cancel();
    EXPECT_EQ(form->DBText2->shownText(), "a&b");
    set.close();
    for (TDBText* text : {form->DBText1, form->DBText2, form->DBText3}) {
        EXPECT_EQ(text->shownText(), "") << text->name();
    }
}

// Moves the AInt field block after the other field blocks, just before DataSource1. The handler
// then writes 1 into AStr, which is now field 0, leaves AInt null and marks the record modified.
TEST_F(Form1Test, AfterInsertHandlerWritesTheFirstFieldByPosition) {
    // The same window with AStr stored first: the handler writes field 0, whatever its name.
    std::string text = storedDescription("TForm1");
    // The block must match exactly, indentation and trailing blank line included. The ASSERT below
    // stops the test if the stored text differs.
    const std::string aInt =
        "    component ClientDataSet1AInt TIntegerField\n      FieldName = \"AInt\"\n\n";
    const std::size_t at = text.find(aInt);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, aInt.size());
    const std::string source = "  component DataSource1";
    // Inserts at the character just before DataSource1's line, with a leading newline so the moved
    // block keeps its own lines.
    text.insert(text.find(source) - 1, "\n" + aInt);
    std::unique_ptr<TForm1> reordered = createForm1(text, windowComponentClasses());
    ASSERT_EQ(reordered->ClientDataSet1->fields().at(0), reordered->ClientDataSet1AStr);
    reordered->ClientDataSet1->insert();
    EXPECT_EQ(reordered->ClientDataSet1AStr->asString(), "1");
    EXPECT_TRUE(reordered->ClientDataSet1AInt->isNull());
    EXPECT_TRUE(reordered->ClientDataSet1->modified());
}

TEST_F(Form1Test, FocusStartsInTheGridAndTabWrapsAroundTheCheckBoxes) {
    std::vector<std::string> order;
    // Only the grid and the three check boxes are tab stops, in this order.
    for (TControl* stop : form->tabStops()) {
        order.push_back(stop->name());
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"DBGrid1", "DBCheckBox1", "DBCheckBox2", "DBCheckBox3"}));
    showAndActivate();
    // Maps the focus widget to the listed control that contains it, since a compound control may
    // pass focus to an inner child. Any other widget is returned as it is.
    auto focusedControl = [this]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* control :
             {static_cast<QWidget*>(form->DBGrid1), static_cast<QWidget*>(form->DBCheckBox1),
              static_cast<QWidget*>(form->DBCheckBox2), static_cast<QWidget*>(form->DBCheckBox3),
              static_cast<QWidget*>(form->DBNavigator1)}) {
            if (focus && (focus == control || control->isAncestorOf(focus))) {
                return control;
            }
        }
        return focus;
    };
    EXPECT_EQ(focusedControl(), form->DBGrid1);

    form->DBCheckBox1->setFocus();
    // Tab moves through the check boxes, and from the last one it wraps back to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), form->DBCheckBox2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), form->DBCheckBox3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedControl(), form->DBGrid1);

    form->DBCheckBox1->setFocus();
    // Shift+Tab from the first check box goes back to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedControl(), form->DBGrid1);
}

// A requested window size and whether each scroll bar should then be visible.
struct ClientSize {
    int width, height;
    bool horizontalBar, verticalBar;
};

// Sizes at the edges of the 537×385 minimum: 537 wide shows no horizontal bar while 536 does, 385
// high shows no vertical bar while 384 does, and 400×300 shows both.
const ClientSize kClientSizes[] = {
    {574, 438, false, false}, {537, 600, false, false}, {536, 600, true, false},
    {700, 385, false, false}, {700, 384, false, true},  {400, 300, true, true},
};

class Form1ClientSize : public Form1Test, public ::testing::WithParamInterface<ClientSize> {};

TEST_P(Form1ClientSize, ShowsScrollBarsWhileTheClientAreaIsSmallerThanTheControls) {
    const ClientSize& size = GetParam();
    showAndActivate();
    // DBText3 ends at 537, the navigator at 385.
    EXPECT_EQ(static_cast<QWidget*>(form->clientArea())->minimumSize(), QSize(537, 385));
    form->resize(size.width, size.height);
    // Lets the resize and layout take effect before the scroll bars are inspected.
    QApplication::processEvents();
    EXPECT_EQ(form->scrollArea()->horizontalScrollBar()->isVisible(), size.horizontalBar);
    EXPECT_EQ(form->scrollArea()->verticalScrollBar()->isVisible(), size.verticalBar);
}

// "574x438".
INSTANTIATE_TEST_SUITE_P(Form1Test, Form1ClientSize, ::testing::ValuesIn(kClientSizes),
                         [](const ::testing::TestParamInfo<ClientSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(Form1Test, ScalesOnlyWhenTheScreenResolutionDiffers) {
    const QRect gridBounds = form->DBGrid1->geometry();
    // At 96 dots per inch nothing changes. At 192 the font pixel size doubles from 11 to 22.
    form->scaleToScreen(96);
    EXPECT_EQ(form->DBGrid1->geometry(), gridBounds);
    EXPECT_EQ(form->font().pixelSize(), 11);

    form->scaleToScreen(192);
    EXPECT_EQ(form->font().pixelSize(), 22);
    // Bounds follow the height of "0" in the doubled font against 13: about twice.
    const QRect scaled = form->DBGrid1->geometry();
    // The tolerance is a third of the original value. For example, a left of 30 accepts a scaled
    // left from 50 to 70.
    EXPECT_NEAR(scaled.left(), 2 * gridBounds.left(), gridBounds.left() / 3);
    EXPECT_NEAR(scaled.width(), 2 * gridBounds.width(), gridBounds.width() / 3);
    EXPECT_NEAR(scaled.height(), 2 * gridBounds.height(), gridBounds.height() / 3);
}

TEST(Form1Creation, AMalformedDescriptionLeavesNoWindowBehind) {
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    std::string text = storedDescription("TForm1");
    // Replaces the first "TDBGrid", all 7 of its characters, with an unregistered class name.
    const std::size_t at = text.find("TDBGrid");
    text.replace(at, 7, "TDBGrud");
    const auto line = 1 + std::count(text.begin(), text.begin() + at, '\n');
    try {
        createForm1(text, windowComponentClasses());
        FAIL() << "a window was built";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.what(),
                  "Line " + std::to_string(line) + ": class TDBGrud is not registered");
    }
    // No top-level window may be left behind by the failed build.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

}  // namespace
