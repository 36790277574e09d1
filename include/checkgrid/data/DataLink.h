#pragma once
// TDataLink: a control's end of its connection to a data source. Controls
// never poll; they override the reactions below, which the data source calls
// for every notification of its record set.

#include <cstdint>

#include "checkgrid/data/DataEvent.h"

class TDataSet;
class TDataSource;
class TField;

// A control's end of its data source: see the file's description. Not
// copyable; a control owns its link.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();  // leaves its data source
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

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

    // Entry point for every notification; dispatches to the reactions below.
    virtual void dataEvent(TDataEvent event, std::intptr_t info);

protected:
    // The record set opened or closed, or the link joined or left a source.
    virtual void activeChanged() {}
    // Editing began or ended.
    virtual void editingChanged() {}
    // The record window was read again; by default recordChanged(nullptr).
    virtual void dataSetChanged() { recordChanged(nullptr); }
    // The window moved by the argument's number of records; by default dataSetChanged().
    virtual void dataSetScrolled(int /*distance*/) { dataSetChanged(); }
    // A field was written (field set), or the whole record changed (nullptr).
    virtual void recordChanged(TField* /*field*/) {}
    // Write the control's pending edit into its field now.
    virtual void updateData() {}
    virtual void checkBrowseMode() {}  // the leave-editing notice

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
