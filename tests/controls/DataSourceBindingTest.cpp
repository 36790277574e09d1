// The one way every data-bound control holds its data source: the stored
// reference, moving from one source to another, and a source that is freed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "checkgrid/component/Exceptions.h"
#include "checkgrid/controls/DBCheckBox.h"
#include "checkgrid/controls/DBText.h"
#include "checkgrid/controls/grid/DBGrid.h"
#include "checkgrid/controls/navigator/DBNavigator.h"
#include "tests/support/WindowRecordSet.h"

using namespace checkgrid;

namespace {

// One row of the suite: the control's class name, which also names the test case, and a factory
// that builds a fresh, unbound control of that class.
struct BoundControl {
    const char* className;
    std::function<std::unique_ptr<TControl>()> make;
};

// Asks each of the first three control types in turn; anything else is taken as a navigator by a
// reference cast, which throws std::bad_cast if the control is none of the four.
TDataSource* sourceOf(TControl& control) {
    if (auto* box = dynamic_cast<TDBCheckBox*>(&control)) {
        return box->dataSource();
    }
    if (auto* text = dynamic_cast<TDBText*>(&control)) {
        return text->dataSource();
    }
    if (auto* grid = dynamic_cast<TDBGrid*>(&control)) {
        return grid->dataSource();
    }
    return dynamic_cast<TDBNavigator&>(control).dataSource();
}

class DataSourceBinding : public testing::TestWithParam<BoundControl> {
protected:
    // Each test gets its own control from the row's factory, named "Control1" because the expected
    // read error begins with the control's name.
    DataSourceBinding() : control(GetParam().make()) { control->setName("Control1"); }
    WindowRecordSet data;
    std::unique_ptr<TControl> control;
};

TEST_P(DataSourceBinding, TheReferenceNamesADataSourceOrNothing) {
    control->readReference("DataSource", data.source);
    EXPECT_EQ(sourceOf(*control), data.source);
    // A record set is not a data source, so the read must throw EReadError and keep the source
    // read before.
    try {
        control->readReference("DataSource", data.dataSet);
        FAIL() << "a record set was taken for a data source";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.message(), "Control1.DataSource: ClientDataSet1 is not a data source");
    }
    EXPECT_EQ(sourceOf(*control), data.source);
    // A null reference unbinds the control.
    control->readReference("DataSource", nullptr);
    EXPECT_EQ(sourceOf(*control), nullptr);
}

TEST_P(DataSourceBinding, AFreedSourceIsForgottenAndALeftOneNoLongerHeard) {
    auto* other = new TDataSource(&data.root);
    other->setDataSet(data.dataSet);
    control->readReference("DataSource", other);
    // Rebinding to data.source leaves other, so deleting other afterwards must not change the
    // control's source.
    control->readReference("DataSource", data.source);
    delete other;  // left before: nothing to forget
    EXPECT_EQ(sourceOf(*control), data.source);

    // Freeing the bound source must clear the control's reference to it.
    delete data.source;
    data.source = nullptr;
    EXPECT_EQ(sourceOf(*control), nullptr);
    data.dataSet->append();  // no link is left to hear it
    data.dataSet->cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DataSourceBinding,
    testing::Values(BoundControl{"TDBCheckBox", [] { return std::make_unique<TDBCheckBox>(); }},
                    BoundControl{"TDBText", [] { return std::make_unique<TDBText>(); }},
                    BoundControl{"TDBGrid", [] { return std::make_unique<TDBGrid>(); }},
                    BoundControl{"TDBNavigator", [] { return std::make_unique<TDBNavigator>(); }}),
    [](const testing::TestParamInfo<BoundControl>& info) { return info.param.className + 1; });

}  // namespace
