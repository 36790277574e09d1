#include "checkgrid/controls/navigator/DBNavigator.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "checkgrid/controls/Dialogs.h"
#include "checkgrid/data/DataLink.h"
#include "checkgrid/data/DataSet.h"
#include "checkgrid/data/DataSource.h"
#include "controls/DataSourceBinding_p.h"
#include "controls/navigator/NavigatorAccessible_p.h"
#include "controls/navigator/NavigatorButton_p.h"

namespace checkgrid {

namespace {

// The smallest button the layout allows.
constexpr int minButtonWidth = 20;
constexpr int minHeight = 18;

}  // namespace

struct TDBNavigator::Private {
    explicit Private(TDBNavigator& bar) : bar(bar), link(*this) {}

    // The buttons whose rules a notification re-evaluates.
    enum class ButtonGroup { All, Moves, Editing };
    void updateButtons(ButtonGroup group);
    void applyLayout();
    void setMarked(TNavigateBtn button);
    void showFocusMark(bool focused);
    int visibleCount() const;

    // The bar's link to its data source. Of the record set's notifications it
    // takes only those the buttons depend on: the set opened or closed, it
    // entered or left Edit or Insert, and its record window was re-read or
    // moved.
    class Link final : public TDataLink {
    public:
        explicit Link(Private& bar) : bar_(&bar) {}
        // The bar is going: the link no longer calls it.
        void forgetBar() { bar_ = nullptr; }

    protected:
        void activeChanged() override { update(ButtonGroup::All); }
        void editingChanged() override { update(ButtonGroup::Editing); }
        void dataSetChanged() override { update(ButtonGroup::Moves); }
        void dataSetScrolled(int /*distance*/) override { update(ButtonGroup::Moves); }

    private:
        void update(ButtonGroup group) {
            if (bar_) {
                bar_->updateButtons(group);
            }
        }
        Private* bar_;
    };

    TDBNavigator& bar;
    Link link;
    std::array<NavigatorButton*, navigateBtnCount> buttons{};
    TNavButtonSet visibleButtons = allNavButtons();
    TNavigateBtn marked = nbFirst;
    bool confirmDelete = true;
};

TDBNavigator::TDBNavigator(TComponent* owner)
    : TControl(owner), d_(std::make_unique<Private>(*this)) {
    installNavigatorAccessibility();
    for (TNavigateBtn kind : allNavigateBtns) {
        auto* button = new NavigatorButton(kind, this);
        button->setObjectName(QString::fromLatin1(navigateBtnName(kind)));
        button->setAutoRepeat(kind == nbPrior || kind == nbNext);
        button->onClick = [this, kind] { btnClick(kind); };
        button->onPress = [this, kind] { d_->setMarked(kind); };
        d_->buttons[kind] = button;
    }
    resize(240, 25);
    d_->applyLayout();
    d_->updateButtons(Private::ButtonGroup::All);
}

TDBNavigator::~TDBNavigator() {
    // The link leaves its data source with the members; the buttons must not
    // call back into a half-destroyed bar meanwhile.
    for (NavigatorButton* button : d_->buttons) {
        button->onClick = nullptr;
        button->onPress = nullptr;
    }
    d_->link.forgetBar();
}

TDataSource* TDBNavigator::dataSource() const {
    return d_->link.dataSource();
}

void TDBNavigator::setDataSource(TDataSource* source) {
    bindDataSource(*this, d_->link, source);
    d_->updateButtons(Private::ButtonGroup::All);
}

TNavButtonSet TDBNavigator::visibleButtons() const {
    return d_->visibleButtons;
}

void TDBNavigator::setVisibleButtons(TNavButtonSet buttons) {
    d_->visibleButtons = buttons;
    if (!d_->visibleButtons.test(d_->marked)) {
        for (TNavigateBtn kind : allNavigateBtns) {
            if (d_->visibleButtons.test(kind)) {
                d_->setMarked(kind);
                break;
            }
        }
    }
    d_->applyLayout();
}

bool TDBNavigator::confirmDelete() const {
    return d_->confirmDelete;
}

void TDBNavigator::setConfirmDelete(bool confirm) {
    d_->confirmDelete = confirm;
}

bool TDBNavigator::isButtonEnabled(TNavigateBtn button) const {
    return d_->buttons[button]->available();
}

TNavigateBtn TDBNavigator::markedButton() const {
    return d_->marked;
}

QWidget* TDBNavigator::button(TNavigateBtn button) const {
    return d_->buttons[button];
}

QRect TDBNavigator::buttonRect(TNavigateBtn button) const {
    return d_->buttons[button]->geometry();
}

void TDBNavigator::btnClick(TNavigateBtn button) {
    TDataSource* source = d_->link.dataSource();
    if (!source || source->state() == TDataSetState::dsInactive || !source->dataSet()) {
        return;
    }
    TDataSet& set = *source->dataSet();
    switch (button) {
        case nbFirst:
            set.first();
            break;
        case nbPrior:
            set.prior();
            break;
        case nbNext:
            set.next();
            break;
        case nbLast:
            set.last();
            break;
        case nbInsert:
            set.insert();
            break;
        case nbDelete:
            if (!d_->confirmDelete || checkgrid::confirmDelete(this)) {
                set.deleteRecord();
            }
            break;
        case nbEdit:
            set.edit();
            break;
        case nbPost:
            set.post();
            break;
        case nbCancel:
            set.cancel();
            break;
        case nbRefresh:
            set.refresh();
            break;
    }
}

// Each rule needs an open record set and an enabled bar; the moments at which
// a group is evaluated are the notifications that can change its inputs.
void TDBNavigator::Private::updateButtons(ButtonGroup group) {
    TDataSource* source = link.dataSource();
    TDataSet* set =
        source && source->state() != TDataSetState::dsInactive ? source->dataSet() : nullptr;
    const bool open = set && bar.isEnabled();
    const bool bof = open && set->bof();
    const bool eof = open && set->eof();
    const bool modifiable = open && set->canModify();
    const bool editing = open && set->editing();
    const bool markedWasAvailable = buttons[marked]->available();
    auto apply = [&](TNavigateBtn kind, bool rule) { buttons[kind]->setAvailable(open && rule); };
    if (group != ButtonGroup::Editing) {
        apply(nbFirst, !bof);
        apply(nbPrior, !bof);
        apply(nbNext, !eof);
        apply(nbLast, !eof);
        apply(nbDelete, modifiable && !(bof && eof));
    }
    if (group != ButtonGroup::Moves) {
        apply(nbInsert, modifiable);
        apply(nbEdit, modifiable && !editing);
        apply(nbPost, modifiable && editing);
        apply(nbCancel, modifiable && editing);
        apply(nbRefresh, modifiable);
    }
    // A screen reader takes no note of a change of the focused button's
    // state: the marked button is told again when it became available or
    // unavailable under the mark.
    if (bar.hasFocus() && buttons[marked]->available() != markedWasAvailable) {
        announceMarkedButton(bar, MarkNews::SameButton);
    }
}

int TDBNavigator::Private::visibleCount() const {
    return static_cast<int>(visibleButtons.count());
}

// The width snaps to whole buttons of at least 20 pixels, the height to at
// least 18; the buttons share the bar without gaps.
void TDBNavigator::Private::applyLayout() {
    const int count = std::max(1, visibleCount());
    if (!bar.isLoading()) {
        int w = std::max(bar.width(), minButtonWidth * count);
        w -= w % count;
        const int h = std::max(bar.height(), minHeight);
        if (w != bar.width() || h != bar.height()) {
            bar.resize(w, h);
        }
    }
    const int buttonWidth = bar.width() / count;
    int x = 0;
    for (TNavigateBtn kind : allNavigateBtns) {
        NavigatorButton* button = buttons[kind];
        if (visibleButtons.test(kind)) {
            button->setGeometry(x, 0, buttonWidth, bar.height());
            button->show();
            x += buttonWidth;
        } else {
            button->hide();
        }
    }
}

void TDBNavigator::Private::setMarked(TNavigateBtn button) {
    const bool moved = button != marked;
    marked = button;
    showFocusMark(bar.hasFocus());
    if (moved && bar.hasFocus()) {
        announceMarkedButton(bar, MarkNews::Moved);
    }
}

void TDBNavigator::Private::showFocusMark(bool focused) {
    for (TNavigateBtn kind : allNavigateBtns) {
        buttons[kind]->setFocusMarkShown(focused && kind == marked);
    }
}

void TDBNavigator::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "VisibleButtons") {
        TNavButtonSet buttons;
        for (const std::string& item : value.items) {
            auto found =
                std::find_if(allNavigateBtns.begin(), allNavigateBtns.end(),
                             [&](TNavigateBtn kind) { return item == navigateBtnName(kind); });
            if (found == allNavigateBtns.end()) {
                rejectSetting(name, value.line, "unsupported value " + item);
            }
            buttons.set(*found);
        }
        setVisibleButtons(buttons);
    } else if (name == "ConfirmDelete") {
        setConfirmDelete(value.asBool());
    } else if (name == "TabStop") {
        TControl::readSetting(name, value);
        // A tab stop, but still no focus on a click.
        setFocusPolicy(tabStop() ? Qt::TabFocus : Qt::NoFocus);
    } else {
        TControl::readSetting(name, value);
    }
}

void TDBNavigator::readReference(std::string_view name, TComponent* target) {
    if (name != "DataSource") {
        TControl::readReference(name, target);
        return;
    }
    setDataSource(dataSourceReference(*this, target));
}

void TDBNavigator::componentFreed(TComponent* component) {
    forgetDataSource(d_->link, component);
    TControl::componentFreed(component);
    d_->updateButtons(Private::ButtonGroup::All);
}

void TDBNavigator::loaded() {
    TControl::loaded();
    d_->applyLayout();
    d_->updateButtons(Private::ButtonGroup::All);
}

void TDBNavigator::resizeEvent(QResizeEvent* event) {
    TControl::resizeEvent(event);
    d_->applyLayout();
}

void TDBNavigator::changeEvent(QEvent* event) {
    TControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        d_->updateButtons(Private::ButtonGroup::All);
    }
}

void TDBNavigator::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // The mark visits every shown button, available or not, and stops
            // at either end.
            const int step = event->key() == Qt::Key_Left ? -1 : 1;
            int next = d_->marked + step;
            while (next >= 0 && next < navigateBtnCount && !d_->visibleButtons.test(next)) {
                next += step;
            }
            if (next >= 0 && next < navigateBtnCount) {
                d_->setMarked(static_cast<TNavigateBtn>(next));
            } else if (hasFocus()) {
                // At the end the key is heard all the same: the marked button
                // is told again, so that the user learns where the bar ends.
                announceMarkedButton(*this, MarkNews::SameButton);
            }
            break;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Claimed, so the window's arrow-key navigation does not move on.
            break;
        case Qt::Key_Space:
            // Every key-down counts, auto-repeated ones too.
            event->accept();
            if (isButtonEnabled(d_->marked)) {
                btnClick(d_->marked);
            }
            return;
        default:
            TControl::keyPressEvent(event);
            return;
    }
    event->accept();
}

void TDBNavigator::focusInEvent(QFocusEvent* event) {
    TControl::focusInEvent(event);
    d_->showFocusMark(true);
    announceMarkedButton(*this, MarkNews::Moved);
}

void TDBNavigator::focusOutEvent(QFocusEvent* event) {
    TControl::focusOutEvent(event);
    d_->showFocusMark(false);
}

// Presses that reach the bar itself (beside hidden buttons) end here and do
// not reach the window behind.
void TDBNavigator::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void TDBNavigator::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
void TDBNavigator::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace checkgrid
