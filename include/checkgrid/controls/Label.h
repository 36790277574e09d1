#pragma once
// TLabel: a caption on the window. With AutoSize on (the default) it takes the
// width and height of its caption's text in its font, keeping its left and
// top, whenever the caption or the font changes and once loading is done.
// An "&" marks the next character as an accelerator; "&&" shows one "&".

#include <string>

#include "checkgrid/controls/TextControl.h"

namespace checkgrid {

// A static caption: see the file's description.
class TLabel : public TTextControl {
    Q_OBJECT
public:
    // An empty label with AutoSize and ShowAccelChar on, owned by `owner`.
    explicit TLabel(TComponent* owner = nullptr);
    const char* className() const override { return "TLabel"; }

    // Caption (UTF-8), AutoSize, ShowAccelChar, plus the control's own settings.
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void loaded() override;

    // The caption as set, accelerator marks included.
    QString caption() const { return caption_; }
    // Sets the caption; repaints, resizes with AutoSize, and tells assistive
    // technology the new name.
    void setCaption(const QString& caption);
    // AutoSize: the label's size follows its text.
    bool autoSize() const { return autoSize_; }
    // Sets AutoSize; turning it on resizes the label now (once loading is done).
    void setAutoSize(bool autoSize);
    // ShowAccelChar: "&" marks an accelerator rather than showing itself.
    bool showAccelChar() const { return showAccelChar_; }
    // Sets ShowAccelChar; repaints and resizes with AutoSize.
    void setShowAccelChar(bool show);

    QString shownText() const override;

protected:
    QString paintedText() const override { return caption_; }
    // Qt::TextShowMnemonic while ShowAccelChar is on, else 0.
    int textFlags() const override;
    void changeEvent(QEvent* event) override;

private:
    void adjustBounds();

    QString caption_;
    bool autoSize_ = true;
    bool showAccelChar_ = true;
};

}  // namespace checkgrid
