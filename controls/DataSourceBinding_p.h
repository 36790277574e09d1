#pragma once

namespace checkgrid {
// How a data-bound control holds its data source, written once for all of
// them: the DataSource reference of a stored description, linking the
// control's data link to a source, and forgetting a source that is freed.

class TComponent;
class TDataLink;
class TDataSource;

// The data source that `control`'s DataSource reference names; nullptr for
// none. Any other component is rejected as a setting of `control`:
// "DBGrid1.DataSource: ClientDataSet1 is not a data source".
TDataSource* dataSourceReference(const TComponent& control, TComponent* target);

// Links `link` to `source` on behalf of `control`, which then hears
// (componentFreed) when that source is freed, and no longer hears of the
// source the link leaves.
void bindDataSource(TComponent& control, TDataLink& link, TDataSource* source);

// For a control's componentFreed: when `freed` is the source `link` is linked
// to, the link leaves it. Answers whether it did.
bool forgetDataSource(TDataLink& link, const TComponent* freed);

}  // namespace checkgrid
