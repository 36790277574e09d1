#pragma once

namespace checkgrid {
// The kinds of notification a record set sends through its data sources to
// the linked controls, and one notification as it travels.

class TField;

// A notification's kind; TDataSource::notify() passes it with its info word.
enum class TDataEvent {
    StateChange,    // open, close, insert, append, edit, post, cancel, delete from Edit
    FieldChange,    // a field was written (TDataNotice::field)
    RecordChange,   // edit entered Edit
    DataSetChange,  // the record window was re-read
    Scroll,         // a move by n records (TDataNotice::distance)
    UpdateData,     // controls write the edits they hold pending
    LeaveEditing,   // the leave-editing notice
};

// One notification: its kind and what goes with that kind.
struct TDataNotice {
    TDataEvent event = TDataEvent::StateChange;
    // FieldChange: the field written; nullptr for every other kind.
    TField* field = nullptr;
    // Scroll: how far the record window moved, in records, positive toward
    // the end of the set (0: only the current row changed); 0 for every
    // other kind.
    int distance = 0;
};

}  // namespace checkgrid
