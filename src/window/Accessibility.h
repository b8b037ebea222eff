#pragma once

#include <QAccessible>

namespace emberpot {

namespace Accessibility {

// Makes widgets of the class `className` (as moc names it, "emberpot::CauldronView") read with
// `role` instead of the generic one; everything else about them stays Qt's standard.
void setRole(const char* className, QAccessible::Role role);

}  // namespace Accessibility

}  // namespace emberpot
