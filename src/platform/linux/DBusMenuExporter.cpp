/*
 * Serves a QMenu over D-Bus as com.canonical.dbusmenu. Layouts are built from the live menu on
 * each request: node() walks it, itemProperties() describes each action, and idOf() hands out an
 * id when it first meets an action, so find() knows an action only after a layout has included it.
 * Calls arrive through BusObject at answer(), and clicks go on to the action by way of the event
 * loop. In the other direction, eventFilter() sees a watched menu change, raises the revision and
 * starts a timer whose single signal tells panels to fetch the layout again.
 */
#include "platform/linux/DBusMenuExporter.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QBuffer>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>

namespace emberpot {

// One item and, down to the depth asked for, the items of its submenu: (ia{sv}av).
struct DBusMenuNode {
  // 0 is the exported menu itself; the ids of actions come from idOf().
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuNode> children;
};

// One item's properties without its children: (ia{sv}).
struct DBusMenuItem {
  int id = 0;
  QVariantMap properties;
};

}  // namespace emberpot

// The macro specialises a Qt template, so it stands outside the namespace, and before the first
// use of these types in a QVariant.
Q_DECLARE_METATYPE(emberpot::DBusMenuNode)
Q_DECLARE_METATYPE(emberpot::DBusMenuItem)

namespace emberpot {

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuNode& node) {
  out.beginStructure();
  out << node.id << node.properties;
  // A D-Bus signature cannot refer to itself, so each child travels inside a variant. Naming the
  // element type here gives an empty array its full signature "av" as well.
  out.beginArray(QMetaType::fromType<QDBusVariant>());
  for (const DBusMenuNode& child : node.children) out << QDBusVariant(QVariant::fromValue(child));
  out.endArray();
  out.endStructure();
  return out;
}

// qDBusRegisterMetaType() needs both directions, although the exporter itself only sends nodes.
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuNode& node) {
  in.beginStructure();
  in >> node.id >> node.properties;
  in.beginArray();
  while (!in.atEnd()) {
    QDBusVariant child;
    in >> child;
    // The cast comes back to this operator for the child, so the tree is read depth first.
    node.children.append(qdbus_cast<DBusMenuNode>(child.variant()));
  }
  in.endArray();
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuItem& item) {
  out.beginStructure();
  out << item.id << item.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuItem& item) {
  in.beginStructure();
  in >> item.id >> item.properties;
  in.endStructure();
  return in;
}

namespace {

const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
constexpr int kIconSize = 16;

void registerTypes() {
  // The static makes this run once per process, however many exporters there are. The list comes
  // after its element type, whose signature it needs.
  static const bool registered = [] {
    qDBusRegisterMetaType<DBusMenuNode>();
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<QList<DBusMenuItem>>();
    return true;
  }();
  Q_UNUSED(registered);
}

// What an item shows when it does not say otherwise.
const QVariantMap& defaults() {
  // GetProperty answers from these when itemProperties() has left a property out; a name missing
  // here too is reported as an error.
  static const QVariantMap values{
      {QStringLiteral("type"), QStringLiteral("standard")},
      {QStringLiteral("label"), QString()},
      {QStringLiteral("enabled"), true},
      {QStringLiteral("visible"), true},
      {QStringLiteral("icon-name"), QString()},
      {QStringLiteral("icon-data"), QByteArray()},
      {QStringLiteral("toggle-type"), QString()},
      {QStringLiteral("toggle-state"), -1},
      {QStringLiteral("children-display"), QString()},
  };
  return values;
}

QVariantMap only(const QVariantMap& properties, const QStringList& names) {
  // An empty list of names asks for all properties. A name the item has not set is skipped, not
  // filled in from defaults().
  if (names.isEmpty()) return properties;
  QVariantMap out;
  for (const QString& name : names) {
    if (const auto it = properties.constFind(name); it != properties.cend()) out.insert(name, *it);
  }
  return out;
}

QByteArray png(const QIcon& icon) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  // The ratio 1.0 keeps the picture within 16 by 16 pixels on a scaled screen too. If nothing can
  // be drawn or saved the bytes stay empty, and itemProperties() then sends no icon-data.
  icon.pixmap(QSize(kIconSize, kIconSize), 1.0).toImage().save(&buffer, "PNG");
  return bytes;
}

// An array of integers arrives as a QDBusArgument still to be unpacked, which qdbus_cast does and
// a plain QVariant conversion would not.
QList<int> intList(const QVariant& value) { return qdbus_cast<QList<int>>(value); }

}  // namespace

DBusMenuExporter::DBusMenuExporter(const QDBusConnection& bus, const QString& path, QMenu& menu,
                                   QObject* parent)
    : BusObject(kInterface, parent), m_bus(bus), m_path(path), m_menu(&menu) {
  // The types have to be known before the object is on the bus, where the first GetLayout may need
  // them.
  registerTypes();
  // One announcement for a whole rebuild, once it is done.
  m_announce.setSingleShot(true);
  // An interval of 0 fires when control is back in the event loop, after the code that is changing
  // the menu has returned.
  m_announce.setInterval(0);
  connect(&m_announce, &QTimer::timeout, this, &DBusMenuExporter::announce);
  watch(&menu);
  // When this fails, changes are still counted in the revision but no signal is sent.
  m_registered = m_bus.registerVirtualObject(m_path, this);
}

DBusMenuExporter::~DBusMenuExporter() { unregister(); }

// May be called before the destructor, which calls it again to no effect. Stopping the timer drops
// an announcement that was still due.
void DBusMenuExporter::unregister() {
  if (!m_registered) return;
  m_bus.unregisterObject(m_path);
  m_registered = false;
  m_announce.stop();
}

// Turns Qt's mnemonic mark "&" into the "_" of dbusmenu and doubles real underscores: "&Save_as"
// becomes "_Save__as" and "A && B" becomes "A & B". An "&" at the very end has nothing to mark and
// is kept.
QString DBusMenuExporter::label(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('&') && i + 1 < text.size()) {
      const QChar next = text[++i];
      if (next == QLatin1Char('&')) {
        out += next;
      } else if (next == QLatin1Char('_')) {
        out += QStringLiteral("__");  // no mnemonic on the character that marks them
      } else {
        out += QLatin1Char('_');
        out += next;
      }
    } else if (c == QLatin1Char('_')) {
      out += QStringLiteral("__");
    } else {
      out += c;
    }
  }
  return out;
}

QVariantMap DBusMenuExporter::properties() const {
  return {
      {QStringLiteral("Version"), 3u},
      {QStringLiteral("TextDirection"),
       QGuiApplication::isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr")},
      {QStringLiteral("Status"), QStringLiteral("normal")},
      {QStringLiteral("IconThemePath"), QStringList()},
  };
}

int DBusMenuExporter::idOf(QAction* action) {
  if (const auto it = m_ids.constFind(action); it != m_ids.cend()) return *it;
  // Ids only count upwards and are not given out again, so one that a panel still remembers cannot
  // come to mean another action.
  const int id = m_nextId++;
  m_ids.insert(action, id);
  m_actions.insert(id, action);
  connect(action, &QObject::destroyed, this, &DBusMenuExporter::forget);
  return id;
}

// Runs from destroyed(), when the QAction part of the object is already gone: the pointer serves
// as a key and must not be cast or followed.
void DBusMenuExporter::forget(QObject* action) {
  const auto it = m_ids.constFind(action);
  if (it == m_ids.cend()) return;
  // The id is read through the iterator, so this has to come before the erase.
  m_actions.remove(*it);
  m_ids.erase(it);
}

bool DBusMenuExporter::find(int id, QAction** action) const {
  *action = nullptr;
  // The root is found with a null `*action`, so callers have to take null together with true as
  // the menu itself, not as a failure.
  if (id == 0) return m_menu != nullptr;
  *action = m_actions.value(id);
  return *action != nullptr;
}

QVariantMap DBusMenuExporter::itemProperties(const QAction* action) const {
  QVariantMap p;
  // No action means the root, which has nothing to show but its children.
  if (!action) {
    p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return p;
  }
  if (!action->isVisible()) p.insert(QStringLiteral("visible"), false);
  // A separator ends here without label or state, but keeps the "visible" set above when it is
  // hidden.
  if (action->isSeparator()) {
    p.insert(QStringLiteral("type"), QStringLiteral("separator"));
    return p;
  }
  p.insert(QStringLiteral("label"), label(action->text()));
  if (!action->isEnabled()) p.insert(QStringLiteral("enabled"), false);
  if (action->isCheckable()) {
    const QActionGroup* group = action->actionGroup();
    // Any exclusive group gives radio marks, including one that allows no choice at all; a group
    // with the policy None leaves its actions as separate check marks.
    const bool radio = group && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None;
    p.insert(QStringLiteral("toggle-type"),
             radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
    p.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
  }
  if (action->menu()) p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
  const QIcon icon = action->icon();
  if (!icon.isNull()) {
    // The name, so that the panel draws the icon from its own theme, and the picture for a
    // panel whose theme does not have it.
    if (!icon.name().isEmpty()) p.insert(QStringLiteral("icon-name"), icon.name());
    if (const QByteArray data = png(icon); !data.isEmpty()) {
      p.insert(QStringLiteral("icon-data"), data);
    }
  }
  return p;
}

// Builds the item and its submenus by recursion. A negative `depth` is passed on unchanged and so
// never runs out; 1 gives the direct children without theirs, and 0 the item alone, whose
// children-display still tells that there is more to fetch. `names` applies at each level.
DBusMenuNode DBusMenuExporter::node(int id, QAction* action, int depth, const QStringList& names) {
  DBusMenuNode out;
  out.id = id;
  out.properties = only(itemProperties(action), names);
  const QMenu* menu = action ? action->menu() : m_menu.data();
  if (!menu || depth == 0) return out;
  for (QAction* child : menu->actions()) {
    out.children.append(node(idOf(child), child, depth < 0 ? depth : depth - 1, names));
  }
  return out;
}

// False means only that the id is unknown. An event that is known but has no effect, such as a
// hover or a click on the root, counts as taken.
bool DBusMenuExporter::takeEvent(int id, const QString& eventId) {
  QAction* action = nullptr;
  if (!find(id, &action)) return false;
  if (eventId != QLatin1String("clicked") || !action) return true;
  // Checked against the action as it is now, since the panel may have drawn an older layout in
  // which the item was still enabled. An item with a submenu opens and is not triggered.
  if (action->isSeparator() || action->menu() || !action->isEnabled() || !action->isVisible()) {
    return true;
  }
  // After the answer: what the item does may ask a question and wait for it.
  QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
  return true;
}

// Lets the slots on the menu's aboutToShow() fill it, then reports whether the panel has to fetch
// the layout again. Their changes to a watched menu reach changed() while the signal is still
// being emitted, so comparing the revision before and after is enough.
bool DBusMenuExporter::aboutToShow(int id) {
  QAction* action = nullptr;
  if (!find(id, &action)) return false;
  QMenu* menu = action ? action->menu() : m_menu.data();
  if (!menu) return false;
  const uint before = m_revision;
  emit menu->aboutToShow();
  return m_revision != before;
}

// Each branch tests the signature along with the name, which is what makes indexing `args` valid.
// A known method with the wrong arguments falls through to false, and BusObject answers it with
// UnknownMethod; after an error sent from here the result is true, as the call has its answer.
bool DBusMenuExporter::answer(const QDBusMessage& call, const QDBusConnection& bus) {
  const QString& member = call.member();
  const QString signature = call.signature();
  const QVariantList args = call.arguments();
  const auto noItem = [&](int id) {
    fail(bus, call, kInvalidArgs, QStringLiteral("No menu item has the id %1.").arg(id));
  };

  if (member == QLatin1String("GetLayout") && signature == QLatin1String("iias")) {
    const int parent = args[0].toInt();
    QAction* action = nullptr;
    if (!find(parent, &action)) {
      noItem(parent);
      return true;
    }
    const DBusMenuNode layout = node(parent, action, args[1].toInt(), args[2].toStringList());
    // The list makes two separate out arguments, the revision and the layout, in the order the
    // interface declares.
    bus.send(call.createReply({QVariant(m_revision), QVariant::fromValue(layout)}));
  } else if (member == QLatin1String("GetGroupProperties") && signature == QLatin1String("aias")) {
    QList<DBusMenuItem> items;
    // Unknown ids are left out without an error, so the answer can be shorter than the request.
    for (const int id : intList(args[0])) {
      QAction* action = nullptr;
      if (find(id, &action))
        items.append({id, only(itemProperties(action), args[1].toStringList())});
    }
    bus.send(call.createReply(QVariant::fromValue(items)));
  } else if (member == QLatin1String("GetProperty") && signature == QLatin1String("is")) {
    const int id = args[0].toInt();
    const QString name = args[1].toString();
    QAction* action = nullptr;
    if (!find(id, &action)) {
      noItem(id);
      return true;
    }
    const QVariantMap set = itemProperties(action);
    // The item's own value comes first, the default next; an invalid variant means that neither
    // has the name.
    const QVariant value = set.contains(name) ? set.value(name) : defaults().value(name);
    if (!value.isValid()) {
      fail(bus, call, kInvalidArgs, QStringLiteral("Menu items have no property “%1”.").arg(name));
      return true;
    }
    bus.send(call.createReply(QVariant::fromValue(QDBusVariant(value))));
  } else if (member == QLatin1String("Event") && signature == QLatin1String("isvu")) {
    const int id = args[0].toInt();
    if (takeEvent(id, args[1].toString())) {
      bus.send(call.createReply());
    } else {
      noItem(id);
    }
  } else if (member == QLatin1String("EventGroup") && signature == QLatin1String("a(isvu)")) {
    // The array of structures has no registered type, so it arrives as a raw QDBusArgument and is
    // taken apart by hand.
    const QDBusArgument events = args[0].value<QDBusArgument>();
    QList<int> unknown;
    int count = 0;
    events.beginArray();
    while (!events.atEnd()) {
      int id = 0;
      QString eventId;
      QDBusVariant data;
      uint timestamp = 0;
      events.beginStructure();
      // All four fields have to be read, in this order, for the reader to get to the next
      // structure, though only the first two are acted on.
      events >> id >> eventId >> data >> timestamp;
      events.endStructure();
      ++count;
      if (!takeEvent(id, eventId)) unknown.append(id);
    }
    events.endArray();
    // The call fails only when every event of a batch that is not empty had an unknown id. With
    // ids 5 and 99 of which just 5 exists, count is 2 and the reply lists 99.
    if (count > 0 && unknown.size() == count) {
      fail(bus, call, kInvalidArgs, QStringLiteral("No menu item has any of the ids given."));
    } else {
      bus.send(call.createReply(QVariant::fromValue(unknown)));
    }
  } else if (member == QLatin1String("AboutToShow") && signature == QLatin1String("i")) {
    const int id = args[0].toInt();
    QAction* action = nullptr;
    if (find(id, &action)) {
      // aboutToShow() runs before the reply is sent, so a panel that then asks for the layout
      // finds the menu filled.
      bus.send(call.createReply(aboutToShow(id)));
    } else {
      noItem(id);
    }
  } else if (member == QLatin1String("AboutToShowGroup") && signature == QLatin1String("ai")) {
    QList<int> updates;
    QList<int> unknown;
    for (const int id : intList(args[0])) {
      // Known ids whose menu did not change appear in neither list.
      QAction* action = nullptr;
      if (!find(id, &action)) {
        unknown.append(id);
      } else if (aboutToShow(id)) {
        updates.append(id);
      }
    }
    bus.send(call.createReply({QVariant::fromValue(updates), QVariant::fromValue(unknown)}));
  } else {
    return false;
  }
  return true;
}

// Qt keeps one entry per filter object, so watching a menu again does not make its events count
// twice.
void DBusMenuExporter::watch(QMenu* menu) { menu->installEventFilter(this); }

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ActionAdded:
      // A submenu that comes with a new action is watched from here on, so that its own changes
      // raise the revision too.
      if (QMenu* submenu = static_cast<QActionEvent*>(event)->action()->menu()) watch(submenu);
      changed();
      break;
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
      changed();
      break;
    default:
      break;
  }
  // The events are only observed: the base class lets them through to the menu, which needs them
  // for itself.
  return BusObject::eventFilter(watched, event);
}

void DBusMenuExporter::changed() {
  // Counted even when the object is not registered and for each single change. Three changes in
  // one go raise the revision by 3, but restart the same timer and lead to one signal with the
  // last value.
  ++m_revision;
  if (m_registered) m_announce.start();
}

void DBusMenuExporter::announce() {
  if (!m_registered) return;
  // Only the revision goes out: signals reach every connection on the bus that listens, and
  // the items themselves are for our own user only.
  QDBusMessage signal =
      QDBusMessage::createSignal(m_path, kInterface, QStringLiteral("LayoutUpdated"));
  // The 0 is the root's id: the whole layout is declared out of date, not a single submenu.
  signal << m_revision << 0;
  m_bus.send(signal);
}

QString DBusMenuExporter::interfaceXml() const {
  // The types given here have to agree with the signatures answer() compares and the values
  // properties() returns; a client that builds its calls from this text would otherwise be told
  // that the method does not exist.
  return QString::fromLatin1(R"xml(  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps" direction="out"/>
      <arg type="a(ias)" name="removedProps" direction="out"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision" direction="out"/>
      <arg type="i" name="parent" direction="out"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id" direction="out"/>
      <arg type="u" name="timestamp" direction="out"/>
    </signal>
  </interface>
)xml");
}

}  // namespace emberpot
