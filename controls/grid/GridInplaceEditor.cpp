/*
 * Implements the grid's in-place text editor, a frameless line edit parented to the grid that
 * reports to its owner. Keys that leave the cell go to the owner's navigation handler instead of
 * the line edit. Keys and input-method commits that would change the text first ask the owner
 * whether editing may start, and are swallowed if not. Loss of focus is reported to the owner
 * after the line edit has handled it. The text's UTF-8 length is capped by a validator that reads
 * the editor's byte limit.
 */
#include "controls/grid/GridInplaceEditor_p.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

#include "checkgrid/controls/EventErrors.h"

namespace checkgrid {

namespace {

// Accepts a text while its stored form fits the limit.
class ByteLimitValidator : public QValidator {
public:
    // Keeps a reference to the editor's limit, so setByteLimit takes effect without a new
    // validator; a limit of 0 or below means no limit.
    ByteLimitValidator(const int& limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& /*position*/) const override {
        // Example: with a limit of 4, "äb" is 3 bytes and is accepted, while "ääb" is 5 bytes and
        // is refused.
        return limit_ <= 0 || input.toUtf8().size() <= limit_ ? Acceptable : Invalid;
    }

private:
    const int& limit_;
};

}  // namespace

GridInplaceEditor::GridInplaceEditor(InplaceEditorOwner& owner, QWidget* grid)
    : QLineEdit(grid), owner_(owner) {
    setFrame(false);
    // Text can change only through keys, which ask for the edit request
    // first; a context menu or a drop would bypass it.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setValidator(new ByteLimitValidator(byteLimit_, this));
    hide();
}

void GridInplaceEditor::setByteLimit(int bytes) {
    byteLimit_ = bytes;
    // A character takes at least one byte, so a maximum length equal to the byte limit never cuts
    // off text that fits. 32767 is the line edit's own default.
    setMaxLength(bytes > 0 ? bytes : 32767);
}

void GridInplaceEditor::load(const QString& text) {
    // Reloading the same text keeps the cursor and selection and only clears the modified flag.
    // setText clears that flag itself.
    if (this->text() == text) {
        setModified(false);
        return;
    }
    setText(text);
    // The whole text is selected, so the first typed character replaces it.
    selectAll();
}

bool GridInplaceEditor::changesText(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        return true;
    }
    for (QKeySequence::StandardKey editing :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event->matches(editing)) {
            return true;
        }
    }
    const QString text = event->text();
    // Ctrl combinations are shortcuts, not typing, and an empty text (a bare modifier or function
    // key) changes nothing.
    if (text.isEmpty() || (event->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool GridInplaceEditor::isNavigationKey(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        case Qt::Key_Insert:
            return modifiers == Qt::NoModifier;
        case Qt::Key_Home:
        case Qt::Key_End:
            return modifiers & Qt::ControlModifier;
        case Qt::Key_Delete:
            return modifiers == Qt::ControlModifier;
        case Qt::Key_Left:
            // Left and Right move inside the text until the cursor reaches an end with nothing
            // selected; only then do they move between cells.
            return modifiers == Qt::NoModifier && cursorPosition() == 0 && !hasSelectedText();
        case Qt::Key_Right:
            return modifiers == Qt::NoModifier && cursorPosition() == text().size() &&
                   !hasSelectedText();
        default:
            return false;
    }
}

bool GridInplaceEditor::event(QEvent* event) {
    // The editor's handlers write the field and move the grid; an error they
    // raise is kept for the application object, as a control's is.
    return catchEventError(
        [&] {
            // Tab would otherwise move the focus on to the next control.
            if (event->type() == QEvent::KeyPress) {
                auto* key = static_cast<QKeyEvent*>(event);
                // Handled in event() because the focus chain takes Tab before keyPressEvent would
                // see it.
                if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                    owner_.editorNavigationKey(key);
                    return true;
                }
            }
            return QLineEdit::event(event);
        },
        true);
}

void GridInplaceEditor::keyPressEvent(QKeyEvent* event) {
    if (isNavigationKey(event)) {
        owner_.editorNavigationKey(event);
        return;
    }
    if (changesText(event) && !owner_.editorMayModify()) {
        // Accepting the refused key keeps it from reaching the grid as well.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void GridInplaceEditor::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text needs permission; composing text that has not been committed passes
    // through.
    if (!event->commitString().isEmpty() && !owner_.editorMayModify()) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void GridInplaceEditor::focusOutEvent(QFocusEvent* event) {
    // The line edit finishes its own focus-out handling before the owner reacts.
    QLineEdit::focusOutEvent(event);
    owner_.editorFocusLost(event);
}

}  // namespace checkgrid
