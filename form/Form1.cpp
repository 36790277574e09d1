/*
 * The window described by a stored description. Its constructor builds a frameless scroll area
 * around a ClientArea, and load reads the description into components. Through readSetting,
 * bindField and findMethod, the description sets the window's own properties, fills the named
 * pointer fields and links event handlers. After loading, the window scales fonts and control
 * bounds to the screen's resolution and chains the tab order. While it is shown, it shrinks its
 * client size once by the frame the window manager adds.
 */
#include "form/Form1.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <mutex>

#include "checkgrid/component/DescriptionReader.h"
#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/EventErrors.h"
#include "checkgrid/controls/Label.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/Field.h"
#include "checkgrid/data/Variant.h"
#include "component/DescriptionParser_p.h"
#include "controls/FocusNavigation_p.h"
#include "controls/FontSetting_p.h"
#include "form/ClientArea.h"
#include "form/ComponentClasses.h"
#include "form/StoredDescription.h"

namespace checkgrid {

namespace {

// Binds a field of the window to the component of the same name.
template <class T>
void bindAs(T*& field, TComponent* component) {
    // A failed cast leaves the field null and throws EReadError, which names both the field and
    // the class of the component.
    field = dynamic_cast<T*>(component);
    if (!field) {
        throw EReadError("the window's field " + component->name() + " cannot hold a " +
                         component->className());
    }
}

template <class T>
void forget(T*& field, TComponent* component) {
    // The field is cast to TComponent* so the comparison uses the same base pointer as the freed
    // component, whatever the field's own type.
    if (field && static_cast<TComponent*>(field) == component) {
        field = nullptr;
    }
}

// a * b / c, rounded to the nearest whole number.
int mulDiv(int a, int b, int c) {
    long long product = static_cast<long long>(a) * b;
    // Halves round away from zero. For example, mulDiv(13, 96, 72) gives (1248 + 36) / 72 = 17,
    // and mulDiv(-13, 96, 72) gives -17. c must not be zero.
    return static_cast<int>(product >= 0 ? (product + c / 2) / c : (product - c / 2) / c);
}

// The window is a frame to assistive technology, named by its caption (a
// plain widget would be reported as a filler).
QAccessibleInterface* windowAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("checkgrid::TForm1") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // A null result lets Qt use its usual interface for every other class.
    return nullptr;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    static std::once_flag accessibilityInstalled;
    // The factory is global to the application, so it is installed once however many windows are
    // made.
    std::call_once(accessibilityInstalled,
                   [] { QAccessible::installFactory(windowAccessibility); });
    setGeometry(storedBounds_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    // A resizable widget follows the viewport's size but not below its minimum size. ClientArea
    // keeps that minimum at its controls' extent.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setBackgroundRole(QPalette::Window);
    clientArea_ = new ClientArea;
    new ArrowKeyNavigation(clientArea_);  // arrow keys move the focus in tab order
    scrollArea_->setWidget(clientArea_);
    layout->addWidget(scrollArea_);
}

TForm1::~TForm1() {
    destroyComponents();
}

QWidget* TForm1::clientArea() {
    return clientArea_;
}

void TForm1::ClientDataSet1AfterInsert(TDataSet& DataSet) {
    // Sets the first field of the inserted record to the number 1, held as an 8-bit unsigned
    // value.
    DataSet.fields().at(0)->setValue(Variant(std::uint8_t{1}));
}

void TForm1::load(std::string_view descriptionText, const ComponentRegistry& classes) {
    readDescription(*this, parseDescription(descriptionText), classes);
    // Runs after reading, when every control has its bounds, so the first extent covers all of
    // them.
    clientArea_->updateExtent();
    arrangeTabOrder();
}

void TForm1::readSetting(std::string_view name, const PropertyValue& value) {
    // Every setting reads the integer as an int, including those that do not use it.
    const int number = static_cast<int>(value.integer);
    if (name == "Left") {
        storedBounds_.moveLeft(number);
        move(storedBounds_.topLeft());
    } else if (name == "Top") {
        storedBounds_.moveTop(number);
        move(storedBounds_.topLeft());
    } else if (name == "Width") {
        storedBounds_.setWidth(number);
        resize(storedBounds_.size());
    } else if (name == "Height") {
        storedBounds_.setHeight(number);
        resize(storedBounds_.size());
    } else if (name == "Caption") {
        setWindowTitle(QString::fromStdString(value.text));
    } else if (name == "Color") {
        applyColor(value);
    } else if (name.starts_with("Font.")) {
        // Each Font.* setting changes a copy of the current font, and the copy is set back, so
        // settings given one after another add up.
        QFont windowFont = font();
        applyFontSetting(*this, windowFont, name, value);
        setFont(windowFont);
    } else if (name == "OldCreateOrder") {
        oldCreateOrder_ = value.asBool();
    } else if (name == "PixelsPerInch") {
        pixelsPerInch_ = number;
    } else if (name == "TextHeight") {
        textHeight_ = number;
    } else {
        TComponent::readSetting(name, value);
    }
}

void TForm1::applyColor(const PropertyValue& value) {
    QPalette windowPalette = palette();
    // The two known names take their colour from the current palette's Button or Base role. Any
    // other name is rejected with the line it came from.
    if (value.text == "clBtnFace") {
        windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    } else if (value.text == "clWindow") {
        windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Base));
    } else {
        rejectSetting("Color", value.line, "unknown colour " + value.text);
    }
    setPalette(windowPalette);
}

void TForm1::bindField(std::string_view name, TComponent* component) {
    if (name == "ClientDataSet1") {
        bindAs(ClientDataSet1, component);
    } else if (name == "DataSource1") {
        bindAs(DataSource1, component);
    } else if (name == "DBNavigator1") {
        bindAs(DBNavigator1, component);
    } else if (name == "DBGrid1") {
        bindAs(DBGrid1, component);
    } else if (name == "ClientDataSet1AInt") {
        bindAs(ClientDataSet1AInt, component);
    } else if (name == "ClientDataSet1AStr") {
        bindAs(ClientDataSet1AStr, component);
    } else if (name == "ClientDataSet1ABoolean") {
        bindAs(ClientDataSet1ABoolean, component);
    } else if (name == "DBText1") {
        bindAs(DBText1, component);
    } else if (name == "Label1") {
        bindAs(Label1, component);
    } else if (name == "Label2") {
        bindAs(Label2, component);
    } else if (name == "Label3") {
        bindAs(Label3, component);
    } else if (name == "DBText2") {
        bindAs(DBText2, component);
    } else if (name == "ClientDataSet1StrShowCheck") {
        bindAs(ClientDataSet1StrShowCheck, component);
    } else if (name == "Label4") {
        bindAs(Label4, component);
    } else if (name == "DBText3") {
        bindAs(DBText3, component);
    } else if (name == "DBCheckBox1") {
        bindAs(DBCheckBox1, component);
    } else if (name == "DBCheckBox2") {
        bindAs(DBCheckBox2, component);
    } else if (name == "DBCheckBox3") {
        bindAs(DBCheckBox3, component);
    } else {
        // Components without a field of their own are not registered with freeNotification.
        return;  // a component without a field of its own
    }
    // componentFreed below clears each field that points at the freed component, so no field is
    // left pointing at it.
    freeNotification(component);
}

void TForm1::componentFreed(TComponent* component) {
    forget(ClientDataSet1, component);
    forget(DataSource1, component);
    forget(DBNavigator1, component);
    forget(DBGrid1, component);
    forget(ClientDataSet1AInt, component);
    forget(ClientDataSet1AStr, component);
    forget(ClientDataSet1ABoolean, component);
    forget(DBText1, component);
    forget(Label1, component);
    forget(Label2, component);
    forget(Label3, component);
    forget(DBText2, component);
    forget(ClientDataSet1StrShowCheck, component);
    forget(Label4, component);
    forget(DBText3, component);
    forget(DBCheckBox1, component);
    forget(DBCheckBox2, component);
    forget(DBCheckBox3, component);
    TComponent::componentFreed(component);
}

TNotifyHandler TForm1::findMethod(std::string_view name) {
    if (name == "ClientDataSet1AfterInsert") {
        return [this](TComponent* sender) {
            // Casting to a reference throws std::bad_cast when the sender is not a data set.
            ClientDataSet1AfterInsert(dynamic_cast<TDataSet&>(*sender));
        };
    }
    return TComponent::findMethod(name);
}

void TForm1::loaded() {
    TComponent::loaded();
    scaleToScreen(logicalDpiY());
}

void TForm1::scaleToScreen(int screenPixelsPerInch) {
    // Nothing changes when the stored resolution equals the screen's or was never given. For
    // example, an 11-pixel font stored at 96 and shown at 144 becomes mulDiv(11, 144, 96) = 17
    // pixels.
    if (screenPixelsPerInch == pixelsPerInch_ || pixelsPerInch_ <= 0) {
        return;
    }
    QFont windowFont = font();
    const int height =
        windowFont.pixelSize() > 0 ? windowFont.pixelSize() : QFontInfo(windowFont).pixelSize();
    windowFont.setPixelSize(std::max(1, mulDiv(height, screenPixelsPerInch, pixelsPerInch_)));
    setFont(windowFont);
    // Controls are scaled by the new font's measured height against the stored text height. For
    // example, with a stored height of 13 and a measured one of 20, x = 8 becomes 12.
    const int measured = QFontMetrics(windowFont).height();
    if (measured == textHeight_ || textHeight_ <= 0) {
        return;
    }
    for (TComponent* component : components()) {
        if (auto* control = dynamic_cast<TControl*>(component)) {
            const QRect bounds = control->geometry();
            control->setGeometry(mulDiv(bounds.x(), measured, textHeight_),
                                 mulDiv(bounds.y(), measured, textHeight_),
                                 mulDiv(bounds.width(), measured, textHeight_),
                                 mulDiv(bounds.height(), measured, textHeight_));
        }
    }
}

std::vector<TControl*> TForm1::tabStops() const {
    std::vector<TControl*> stops;
    for (TComponent* component : components()) {
        auto* control = dynamic_cast<TControl*>(component);
        if (control && control->tabStop()) {
            stops.push_back(control);
        }
    }
    // stable_sort keeps the components' own order among controls with the same tabOrder.
    std::stable_sort(stops.begin(), stops.end(),
                     [](TControl* a, TControl* b) { return a->tabOrder() < b->tabOrder(); });
    return stops;
}

void TForm1::arrangeTabOrder() {
    const std::vector<TControl*> stops = tabStops();
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Chains the stops pairwise, so Tab goes from each one to the next in sorted order.
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
    // The first tab stop holds the focus once the window is activated.
    if (!stops.empty()) {
        stops.front()->setFocus(Qt::OtherFocusReason);
    }
}

bool TForm1::event(QEvent* event) {
    // As for every control: an error is kept for the application object
    // instead of unwinding through Qt (controls/EventErrors.h).
    const bool handled = catchEventError([&] { return QWidget::event(event); }, true);
    // These run after the base handling, so the frame geometry the window now has is the one
    // measured.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            fitOuterSizeToFrame();
            break;
        default:
            break;
    }
    return handled;
}

void TForm1::fitOuterSizeToFrame() {
    // The stored size includes frame and title bar, which only the window
    // manager knows; once it has framed the window, the client area shrinks
    // by the frame so that the outer size is the stored one. Without a window
    // manager the frame is empty and the client area keeps the whole size.
    if (frameFitted_ || !isVisible() || isMaximized() || isMinimized()) {
        return;
    }
    // For example, stored bounds of 400×300 with a frame 16 wide and 39 high give a client size of
    // 384×261.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0) {
        return;
    }
    // Set before resize, because the resize sends its own Resize event back into this method, and
    // that event then returns at once.
    frameFitted_ = true;
    resize(storedBounds_.width() - frame.width(), storedBounds_.height() - frame.height());
}

std::unique_ptr<TForm1> createForm1(std::string_view descriptionText,
                                    const ComponentRegistry& classes) {
    auto form = std::make_unique<TForm1>();
    form->load(descriptionText, classes);
    return form;
}

// Uses the description stored under this class's name and the window's own class list.
std::unique_ptr<TForm1> createForm1() {
    auto form = std::make_unique<TForm1>();
    form->load(storedDescription(form->className()), windowComponentClasses());
    return form;
}

}  // namespace checkgrid
