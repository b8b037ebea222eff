/*
 * Decodes a D-Bus menu layout into a tree of entries, finds one by label, and flattens one level
 * into rows that tests compare and print.
 */
#include "MenuLayout.h"

#include <QDBusVariant>

MenuEntry readMenuEntry(const QDBusArgument& arg) {
  MenuEntry entry;
  arg.beginStructure();
  arg >> entry.id >> entry.properties;
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant child;
    // Each child comes wrapped in a variant holding another structure of the same shape, hence the
    // recursion; an empty array ends it.
    arg >> child;
    entry.children.append(readMenuEntry(child.variant().value<QDBusArgument>()));
  }
  arg.endArray();
  arg.endStructure();
  const QVariantMap& properties = entry.properties;
  entry.label = properties.value("label").toString();
  // A property left out of the layout means true, here and for visibility.
  entry.enabled = properties.value("enabled", true).toBool();
  entry.visible = properties.value("visible", true).toBool();
  entry.separator = properties.value("type").toString() == "separator";
  // Without a toggle type the -1 stays, which keeps a plain entry distinct from an unchecked one
  // at 0.
  if (properties.contains("toggle-type")) entry.toggle = properties.value("toggle-state").toInt();
  entry.submenu = properties.value("children-display").toString() == "submenu";
  return entry;
}

// The result points into `menu`, so it is valid only while that lives; among equal labels the
// first wins.
const MenuEntry* findEntry(const MenuEntry& menu, const QString& label) {
  for (const MenuEntry& e : menu.children)
    if (e.label == label) return &e;
  return nullptr;
}

// GoogleTest finds this by argument lookup and uses it when a row comparison fails.
void PrintTo(const MenuRow& row, std::ostream* os) {
  *os << "{" << row.label.toStdString() << (row.enabled ? "" : ", disabled")
      << (row.toggle < 0 ? ""
          : row.toggle   ? ", checked"
                         : ", unchecked")
      << "}";
}

QList<MenuRow> menuRows(const MenuEntry& menu) {
  QList<MenuRow> out;
  for (const MenuEntry& e : menu.children) {
    out.append(e.separator ? MenuRow{"-", true, -1} : MenuRow{e.label, e.enabled, e.toggle});
  }
  return out;
}
