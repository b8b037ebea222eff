#include "window/Accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace emberpot::Accessibility {

namespace {

QHash<QString, QAccessible::Role>& roles() {
  static QHash<QString, QAccessible::Role> map;
  return map;
}

QAccessibleInterface* factory(const QString& className, QObject* object) {
  const auto found = roles().constFind(className);
  if (found == roles().constEnd() || !object || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), *found);
}

}  // namespace

void setRole(const char* className, QAccessible::Role role) {
  static const bool installed = (QAccessible::installFactory(&factory), true);
  Q_UNUSED(installed);
  roles().insert(QString::fromLatin1(className), role);
}

}  // namespace emberpot::Accessibility
