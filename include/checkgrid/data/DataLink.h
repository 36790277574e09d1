#pragma once
// TDataLink: a control's end of its connection to a data source. Controls
// never poll: the data source hands each notification of its record set to
// the link, which turns it into the typed calls of TDataLinkEvents; a
// control's link overrides the ones it needs.

#include "checkgrid/data/DataEvent.h"

namespace checkgrid {

class TDataSet;
class TDataSource;
class TField;

// What a link hears of its record set, one call per kind of notification
// (the state change split into its two effects, the field and record changes
// joined). Every call does nothing unless overridden. Apart from the two
// calls of a state change, the data source's calls arrive only while the
// link is active.
class TDataLinkEvents {
public:
    TDataLinkEvents() = default;
    TDataLinkEvents(const TDataLinkEvents&) = delete;
    TDataLinkEvents& operator=(const TDataLinkEvents&) = delete;

protected:
    ~TDataLinkEvents() = default;

    // The record set opened or closed, or the link joined or left a source.
    virtual void activeChanged() {}
    // The record set entered or left Edit or Insert.
    virtual void editingChanged() {}
    // The record window was re-read: any row may show another record now.
    virtual void dataSetChanged() {}
    // The record window moved by `distance` records, positive toward the end
    // of the set (0: only the current row changed).
    virtual void dataSetScrolled(int /*distance*/) {}
    // `field` of the current record was written, or the whole current record
    // changed (nullptr).
    virtual void recordChanged(TField* /*field*/) {}
    // Write the edit this control holds pending, now.
    virtual void updateData() {}
    // The record set is about to leave Edit or Insert, or to move.
    virtual void checkBrowseMode() {}
};

// A control's end of its data source: it follows the source's state and
// record window and hears its notifications. Not copyable; a control owns its link.
class TDataLink : public TDataLinkEvents {
public:
    TDataLink() = default;
    virtual ~TDataLink();  // leaves its data source

    // The data source it listens to; null when unlinked.
    TDataSource* dataSource() const { return dataSource_; }
    // Leaves its data source and joins `source` (null: none); its state follows
    // the new source's at once (activeChanged() when that changes it).
    void setDataSource(TDataSource* source);
    // The data source's record set; null when unlinked or the source has none.
    TDataSet* dataSet() const;
    // Derived from the data source's state at every state change.
    bool active() const { return active_; }
    // The record set is in Edit or Insert (and the link active).
    bool editing() const { return editing_; }
    // ReadOnly: the control does not edit through this link.
    bool readOnly() const { return readOnly_; }
    // Sets ReadOnly; the control reads it at its next edit request.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // How many records this control wants in the record window (a grid: its rows).
    int bufferCount() const { return bufferCount_; }
    // Asks for `count` rows (at least 1) and has the record set resize its window.
    void setBufferCount(int count);
    // This link's rows of the record window: as many as it asks for (fewer
    // when the window holds fewer), starting at firstRecord() of the record
    // set's window, and the current record's row among them. For the link
    // that asks for the most rows they are the whole window (firstRecord() 0).
    int recordCount() const;
    // The current record's row among this link's rows; 0 while inactive.
    int activeRecord() const;
    // The row of the record set's window where this link's rows start.
    int firstRecord() const;

    // The edit request through the data source; answers whether the record
    // set is now in Edit or Insert.
    bool edit();
    // Writes this control's pending edit now (calls updateData()); while it
    // runs, this link ignores the field and record changes its own write sends.
    void updateRecord();

    // Entry point for every notification: keeps the link's state and rows,
    // then makes the matching call of TDataLinkEvents.
    virtual void dataEvent(const TDataNotice& notice);

private:
    friend class TDataSource;
    void updateState();
    // Keeps this link's rows around the current record after the window
    // moved by `shift` records or was read again.
    void updateRange(int shift);

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
    int bufferCount_ = 1;
    int firstRecord_ = 0;
};

}  // namespace checkgrid
