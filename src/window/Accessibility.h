#pragma once

#include <QAccessible>

class QWidget;

namespace emberpot {

namespace Accessibility {

// Makes widgets of the class `className` (as moc names it, "emberpot::CauldronView") read with
// `role` instead of the generic one; everything else about them stays Qt's standard.
void setRole(const char* className, QAccessible::Role role);

// Makes widgets of the class `className` read as push buttons whose Press action calls `press`
// with the widget: for painted widgets a click acts on.
void setButton(const char* className, void (*press)(QWidget* widget));

}  // namespace Accessibility

}  // namespace emberpot
