#pragma once
// TDataSource connects one record set to any number of data links (one per
// bound control, data/DataLink.h) and fans every notification out to them,
// in link order.

#include <string_view>
#include <vector>

#include "checkgrid/component/Component.h"
#include "checkgrid/data/DataEvent.h"
#include "checkgrid/data/DataSet.h"

namespace checkgrid {

class TDataLink;

// The go-between of one record set and its controls: see the file's description.
class TDataSource : public TComponent {
public:
    // A source with no record set, AutoEdit and Enabled on, owned by `owner`.
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;  // unlinks its links and its record set
    const char* className() const override { return "TDataSource"; }

    // The record set it shows; null when none.
    TDataSet* dataSet() const { return dataSet_; }
    // Shows `dataSet` (null: none) and tells every link of the new state; it does
    // not own the record set and forgets it when the record set is freed.
    void setDataSet(TDataSet* dataSet);
    // AutoEdit: a control's edit request puts the record set into Edit.
    bool autoEdit() const { return autoEdit_; }
    // Sets AutoEdit, in force from the next edit request.
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // Enabled: while off, the links see an inactive record set.
    bool enabled() const { return enabled_; }
    // Sets Enabled and tells every link of the state it now shows.
    void setEnabled(bool enabled);

    // The record set's state; Inactive while none is linked or the source is disabled.
    TDataSetState state() const;
    // The edit request: with AutoEdit on and the set in Browse, the set's edit
    // (which inserts on an empty set); otherwise nothing.
    void edit();

    // Settings: DataSet (a reference), AutoEdit, Enabled.
    void readSetting(std::string_view name, const PropertyValue& value) override;
    void readReference(std::string_view name, TComponent* target) override;
    void componentFreed(TComponent* component) override;

    // The links, in the order they joined (the order notifications go in).
    const std::vector<TDataLink*>& links() const { return links_; }
    // Adds `link` at the end (once), sets its source, resizes the record window for
    // it and brings its state up to date. TDataLink::setDataSource() calls it.
    void addLink(TDataLink* link);
    // Removes `link`, which then shows an inactive state; nothing when absent.
    void removeLink(TDataLink* link);

    // Called by the record set; passes the notification to every link.
    void notify(const TDataNotice& notice);

private:
    friend class TDataLink;
    TDataSet* dataSet_ = nullptr;
    bool autoEdit_ = true;
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};

}  // namespace checkgrid
