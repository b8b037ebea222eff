#pragma once

namespace emberpot::HistoryAccessibility {

// Makes history lists read over assistive technology as a list of rows, each read like a Qt list
// item (name, description, selected and focused states, Toggle to select it), whose restore
// button, when the row has one, is a push button of its own: Press restores that one record, as
// a click does. Installed once; call it before the first list is shown.
void install();

}  // namespace emberpot::HistoryAccessibility
