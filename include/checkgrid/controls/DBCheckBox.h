#pragma once
// TDBCheckBox: a check box that shows and edits one field of the current
// record. Its state is read from the field at every data change that concerns
// it; a user's toggle is held pending and written into the field only when the
// focus moves to another control of the window or when the record set asks
// its controls for their pending edits.

#include <memory>
#include <string>

#include "checkgrid/controls/Control.h"
#include "checkgrid/data/CheckState.h"
#include "checkgrid/data/Field.h"

namespace checkgrid {

class TDataSource;

// A field-bound check box: see the file's description. It shows grey for
// null and for values in neither list; a user's toggle goes clear to ticked
// and back (grey only with AllowGrayed).
class TDBCheckBox : public TControl {
    Q_OBJECT
public:
    // An unbound box with no caption, "True"/"False" lists and the caption on the
    // right, owned by `owner`; it takes the focus with Tab.
    explicit TDBCheckBox(TComponent* owner = nullptr);
    ~TDBCheckBox() override;
    const char* className() const override { return "TDBCheckBox"; }

    // Caption, DataField, ValueChecked, ValueUnchecked, Alignment, AllowGrayed
    // and ReadOnly, plus the control's own settings; DataSource as a reference.
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readReference(std::string_view name, TComponent* target) override;
    void componentFreed(TComponent* component) override;

    // The text beside the box; also its accessible name.
    QString caption() const;
    // Sets the caption and repaints; the accessible name follows.
    void setCaption(const QString& caption);
    // The name of the field it shows; empty when none is set.
    std::string dataField() const;
    // Binds the box to another field and reads it. Throws EDatabaseError
    // ("DBCheckBox1: Field 'X' not found") when the record set is active and has
    // no such field.
    void setDataField(std::string fieldName);
    // The data source it is bound through; null when unbound.
    TDataSource* dataSource() const;
    // Binds the box to `source` (null: unbound) and reads the field; the box does
    // not own the source and forgets it when the source is freed. Throws as
    // setDataField() when the field is missing from an active record set.
    void setDataSource(TDataSource* source);
    // The bound field; nullptr while the record set is Inactive.
    TField* field() const;

    // The ticked values: ";"-separated alternatives; a write uses the first one.
    const std::string& valueChecked() const;
    // Sets the ticked values and reads the field again against them.
    void setValueChecked(std::string values);
    // The clear values: ";"-separated alternatives; a write uses the first one.
    const std::string& valueUnchecked() const;
    // Sets the clear values and reads the field again against them.
    void setValueUnchecked(std::string values);

    // taRightJustify (default): the caption stands right of the box.
    TAlignment alignment() const;
    // Sets which side of the box the caption stands on, and repaints.
    void setAlignment(TAlignment alignment);
    // Off (default): a toggle never makes the box grey.
    bool allowGrayed() const;
    // On: a toggle goes clear, ticked, grey and round again.
    void setAllowGrayed(bool allow);
    // Whether toggles are refused; the field's own ReadOnly counts too.
    bool readOnly() const;
    // Sets ReadOnly; a toggle already pending stays pending.
    void setReadOnly(bool readOnly);

    // What the box shows: unchecked until the field is first read.
    TCheckBoxState state() const;
    // A user's toggle that is not yet written into the field.
    bool togglePending() const;

    // A toggle as a click makes it: the edit request, then the next state,
    // held pending. Does nothing when the field cannot be modified.
    void toggle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The box's settings, its link and what it shows (controls/DBCheckBox.cpp).
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace checkgrid
