#pragma once

// A com.canonical.dbusmenu layout as a panel reads it, and the rows it shows.
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <ostream>

// One entry of an exported menu, with the properties a panel draws it from.
struct MenuEntry {
  int id = 0;
  QVariantMap properties;
  QString label;
  bool enabled = true;
  bool visible = true;
  bool separator = false;
  int toggle = -1;  // -1: not a toggle, else its state
  bool submenu = false;
  QList<MenuEntry> children;
};

// Reads a (ia{sv}av) layout.
MenuEntry readMenuEntry(const QDBusArgument& arg);

// The direct child of `menu` with that label, or null.
const MenuEntry* findEntry(const MenuEntry& menu, const QString& label);

// What a row of the menu should be: its label ("-" for a separator), whether it can be chosen
// and its check mark (-1 for none).
struct MenuRow {
  QString label;
  bool enabled = true;
  int toggle = -1;
  bool operator==(const MenuRow&) const = default;
};

void PrintTo(const MenuRow& row, std::ostream* os);

QList<MenuRow> menuRows(const MenuEntry& menu);
