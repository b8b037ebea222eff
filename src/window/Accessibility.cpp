/*
 * Tells Qt's accessibility layer how to present chosen widget classes. `setRole` and `setButton`
 * fill maps keyed by class name and make sure one factory is installed. Qt calls that factory with
 * a class name and an object, and a null answer means this code has no interface to offer.
 */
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

using Press = void (*)(QWidget*);
QHash<QString, Press>& presses() {
  static QHash<QString, Press> map;
  return map;
}

// A painted widget that acts as a button: Press does what a click does.
class PressableWidget final : public QAccessibleWidget {
 public:
  PressableWidget(QWidget* widget, Press press)
      : QAccessibleWidget(widget, QAccessible::Button), m_press(press) {}
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    // A disabled widget ignores the action, as it ignores clicks.
    if (action == pressAction() && widget()->isEnabled()) m_press(widget());
  }

 private:
  Press m_press;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  QWidget* widget = static_cast<QWidget*>(object);
  // Buttons are looked up first, so a class in both maps is a button and its role is ignored.
  if (const auto press = presses().constFind(className); press != presses().constEnd())
    return new PressableWidget(widget, *press);
  const auto found = roles().constFind(className);
  if (found == roles().constEnd()) return nullptr;
  return new QAccessibleWidget(widget, *found);
}

void installFactory() {
  // The static's initialiser runs once, so later registrations do not install the factory again.
  // The comma gives the void call a value.
  static const bool installed = (QAccessible::installFactory(&factory), true);
  Q_UNUSED(installed);
}

}  // namespace

void setRole(const char* className, QAccessible::Role role) {
  installFactory();
  roles().insert(QString::fromLatin1(className), role);
}

void setButton(const char* className, Press press) {
  installFactory();
  presses().insert(QString::fromLatin1(className), press);
}

}  // namespace emberpot::Accessibility
