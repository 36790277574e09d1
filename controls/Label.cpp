/*
 * A static text label whose caption can carry accelerator marks and can size itself to its text.
 * Each change of caption, AutoSize, ShowAccelChar or font goes through adjustBounds. adjustBounds
 * does nothing while loading, so loaded() runs it once the window is read. shownText drops the
 * marks for the accessible name.
 */
#include "checkgrid/controls/Label.h"

#include <QEvent>
#include <QFontMetrics>

namespace checkgrid {

TLabel::TLabel(TComponent* owner) : TTextControl(owner) {}

void TLabel::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "Caption") {
        setCaption(QString::fromStdString(value.text));
    } else if (name == "AutoSize") {
        setAutoSize(value.asBool());
    } else if (name == "ShowAccelChar") {
        setShowAccelChar(value.asBool());
    } else {
        TTextControl::readSetting(name, value);
    }
}

void TLabel::loaded() {
    TTextControl::loaded();
    adjustBounds();
}

void TLabel::setCaption(const QString& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    adjustBounds();
    textChanged();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    adjustBounds();
}

void TLabel::setShowAccelChar(bool show) {
    showAccelChar_ = show;
    adjustBounds();
    textChanged();
}

QString TLabel::shownText() const {
    if (!showAccelChar_) {
        return caption_;
    }
    // Drop each accelerator mark; "&&" stands for one "&".
    QString shown;
    shown.reserve(caption_.size());
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        // A lone trailing '&' is kept as it is. For example "Save && &Quit" becomes "Save & Quit".
        if (caption_[i] == u'&' && i + 1 < caption_.size()) {
            ++i;
        }
        shown += caption_[i];
    }
    return shown;
}

int TLabel::textFlags() const {
    return showAccelChar_ ? Qt::TextShowMnemonic : 0;
}

void TLabel::changeEvent(QEvent* event) {
    TTextControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        adjustBounds();
    }
}

void TLabel::adjustBounds() {
    // While loading, the stored bounds stand until the whole window is read.
    if (!autoSize_ || isLoading()) {
        return;
    }
    const int flags = Qt::TextSingleLine | textFlags();
    // The caption is measured with its marks and the mnemonic flag, so the marks take no width.
    QSize size = QFontMetrics(font()).size(flags, caption_);
    resize(size);
}

}  // namespace checkgrid
