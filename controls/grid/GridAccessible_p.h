#pragma once

namespace checkgrid {
// The record grid as assistive technology sees it: a table named "Records"
// whose columns are named by their titles, with one row per shown record (the
// blank row of an empty record set included). A text cell is named by its
// text; a check-box cell is checkable, reports checked, clear or mixed (grey)
// and offers the action "toggle", by which screen readers know a check-box
// cell; it has no name, since it shows its box and not its field's text. The
// blank row's check-box cells show no box but offer the toggle too, so that a
// screen reader coming to one speaks its column. The current cell is
// focused while the grid has the focus. Qt's item-view interfaces report neither checkable cells
// nor the mixed state, hence this one.
//
// Changes are told from the event loop, once the action that made them is
// over: the current cell as focused (after the table itself, when the grid
// has just got the focus), and a change of the current record's boxes once,
// however many field writes made it (an insert that fills a field before a
// toggle clears it is one change).

class TDBGrid;

// Registers the grid's interface with Qt's accessibility, once per process.
void installGridAccessibility();

// Tell assistive technology what changed.
void announceGridChange(TDBGrid& grid);            // the current cell, its record or the focus
void announceGridFocusArrived(TDBGrid& grid);      // the grid got the keyboard focus
void announceGridStructureChanged(TDBGrid& grid);  // other rows, columns or records shown

}  // namespace checkgrid
