#pragma once
// TDataSource connects one record set to any number of data links (one per
// bound control, data/DataLink.h) and fans every notification out to them,
// in link order.

#include <string_view>
#include <vector>

#include "checkgrid/component/Component.h"
#include "checkgrid/data/DataEvent.h"
#include "checkgrid/data/DataSet.h"

class TDataLink;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;  // unlinks its links and its record set
    const char* className() const override { return "TDataSource"; }

    TDataSet* dataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    bool enabled() const { return enabled_; }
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

    const std::vector<TDataLink*>& links() const { return links_; }
    void addLink(TDataLink* link);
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
