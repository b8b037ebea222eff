#pragma once

#include <QDBusVirtualObject>
#include <QString>
#include <QVariantMap>

namespace emberpot {

// An object on the bus with one interface of read-only properties, answering only the user
// running Emberpot. It sees every message sent to its path before QtDBus does anything with it,
// so properties and introspection are checked as well as methods, and a refused call (answered
// with AccessDenied) changes nothing.
class BusObject : public QDBusVirtualObject {
  Q_OBJECT

 public:
  explicit BusObject(const QString& interface, QObject* parent = nullptr);
  ~BusObject() override;

  const QString& interface() const { return m_interface; }

  QString introspect(const QString& path) const final;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) final;

 protected:
  // The interface's properties by name, as values QtDBus can marshal.
  virtual QVariantMap properties() const = 0;
  // Answers a call of a method of the interface; false when there is no such method.
  virtual bool answer(const QDBusMessage& call, const QDBusConnection& bus) = 0;
  // The <interface> element describing it.
  virtual QString interfaceXml() const = 0;

  // An error answer to `call` that says what was wrong.
  static void fail(const QDBusConnection& bus, const QDBusMessage& call, const QString& error,
                   const QString& text);

 private:
  void answerProperties(const QDBusMessage& call, const QDBusConnection& bus) const;

  QString m_interface;
};

}  // namespace emberpot
