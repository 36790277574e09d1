/*
 * Connects one record set to any number of TDataLink objects. The source registers itself with the
 * set, passes each TDataNotice on to its links, and reports the set's state, or dsInactive while
 * it is disabled or has no set. Links join through addLink and leave through removeLink; each call
 * makes the set recount its buffers and the link update its state. Source and set watch each other
 * through free notifications, so a set freed first leaves dataSet_ null. On destruction the source
 * unlinks every link before it lets go of its set.
 */
#include "checkgrid/data/DataSource.h"
#include "checkgrid/data/DataLink.h"

#include <algorithm>

namespace checkgrid {

// TDataSource ---------------------------------------------------------------

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    // Each link leaves the list before updateState runs, so the link finds itself unlinked.
    while (!links_.empty()) {
        TDataLink* link = links_.back();
        links_.pop_back();
        link->dataSource_ = nullptr;
        link->updateState();
    }
    setDataSet(nullptr);
}

void TDataSource::setDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) {
        return;
    }
    if (TDataSet* old = dataSet_) {
        // Cleared first, so any notice the old set sends during removeDataSource finds this source
        // inactive, and only a state change gets through.
        dataSet_ = nullptr;
        removeFreeNotification(old);
        old->removeDataSource(this);
    }
    dataSet_ = dataSet;
    if (dataSet) {
        // Either side may be freed first; the other is told.
        freeNotification(dataSet);
        dataSet->addDataSource(this);
    }
    notify(TDataNotice{TDataEvent::StateChange});
}

void TDataSource::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    notify(TDataNotice{TDataEvent::StateChange});
}

TDataSetState TDataSource::state() const {
    // With a set in dsEdit but enabled_ false, this gives dsInactive.
    return dataSet_ && enabled_ ? dataSet_->state() : TDataSetState::dsInactive;
}

void TDataSource::edit() {
    if (autoEdit_ && state() == TDataSetState::dsBrowse) {
        dataSet_->edit();
    }
}

void TDataSource::readSetting(std::string_view name, const PropertyValue& value) {
    if (name == "AutoEdit") {
        setAutoEdit(value.asBool());
    } else if (name == "Enabled") {
        setEnabled(value.asBool());
    } else {
        TComponent::readSetting(name, value);
    }
}

void TDataSource::readReference(std::string_view name, TComponent* target) {
    if (name == "DataSet") {
        auto* dataSet = dynamic_cast<TDataSet*>(target);
        // A null reference just clears the set; a component of another kind is reported through
        // rejectSetting.
        if (target && !dataSet) {
            rejectSetting(name, 0, target->name() + " is not a record set");
        }
        setDataSet(dataSet);
    } else {
        TComponent::readReference(name, target);
    }
}

void TDataSource::componentFreed(TComponent* component) {
    if (component == dataSet_) {
        // The record set is going; it has unlinked what it could already.
        dataSet_ = nullptr;
        notify(TDataNotice{TDataEvent::StateChange});
    }
    TComponent::componentFreed(component);
}

void TDataSource::addLink(TDataLink* link) {
    // A repeated add keeps one entry but still refreshes the link and the buffer count.
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) {
        links_.push_back(link);
    }
    link->dataSource_ = this;
    if (dataSet_) {
        dataSet_->updateBufferCount();
    }
    link->updateState();
}

void TDataSource::removeLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    link->dataSource_ = nullptr;
    link->updateState();
    if (dataSet_) {
        dataSet_->updateBufferCount();
    }
}

void TDataSource::notify(const TDataNotice& notice) {
    if (links_.empty()) {
        return;
    }
    // A disabled or unlinked source passes only the state change, from which
    // its links learn that they are inactive. By index: a reaction may unlink.
    if (notice.event != TDataEvent::StateChange && state() == TDataSetState::dsInactive) {
        return;
    }
    for (std::size_t i = 0; i < links_.size(); ++i) {
        links_[i]->dataEvent(notice);
    }
}

}  // namespace checkgrid
