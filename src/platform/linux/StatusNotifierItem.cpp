/*
 * Puts a tray icon on D-Bus for a panel to draw. The constructor renders the icon's pictures,
 * exports the item and its menu, takes a bus name and then announces that name to the watcher.
 * From there the panel drives things: it reads what properties() returns, and its method calls
 * arrive in answer(), which turns Activate into the activated() signal. The two registration flags
 * record how far setup got, and hide() uses them to undo just that much.
 */
#include "platform/linux/StatusNotifierItem.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QtEndian>

#include "platform/linux/BusObject.h"
#include "platform/linux/DBusMenuExporter.h"
#include "platform/linux/PanelTrayHost.h"

namespace emberpot {

// One picture of an icon: width, height and ARGB32 pixels in network byte order, (iiay).
struct StatusNotifierPixmap {
  int width = 0;
  int height = 0;
  QByteArray argb;
};

// The tool tip: icon name, pictures, title and text, (sa(iiay)ss).
struct StatusNotifierToolTip {
  QString iconName;
  QList<StatusNotifierPixmap> pixmaps;
  QString title;
  QString text;
};

}  // namespace emberpot

// QVariant::fromValue() in properties() needs these declarations. They specialise a Qt template,
// so they must stand outside the emberpot namespace.
Q_DECLARE_METATYPE(emberpot::StatusNotifierPixmap)
Q_DECLARE_METATYPE(emberpot::StatusNotifierToolTip)

namespace emberpot {

// The order of the fields is the wire format: width, height, bytes gives (iiay). Reordering them
// here breaks panels even though the struct still compiles.
QDBusArgument& operator<<(QDBusArgument& out, const StatusNotifierPixmap& pixmap) {
  out.beginStructure();
  out << pixmap.width << pixmap.height << pixmap.argb;
  out.endStructure();
  return out;
}

// The item itself just sends these types, but qDBusRegisterMetaType() requires an operator for
// each direction.
const QDBusArgument& operator>>(const QDBusArgument& in, StatusNotifierPixmap& pixmap) {
  in.beginStructure();
  in >> pixmap.width >> pixmap.height >> pixmap.argb;
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const StatusNotifierToolTip& tip) {
  out.beginStructure();
  out << tip.iconName << tip.pixmaps << tip.title << tip.text;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, StatusNotifierToolTip& tip) {
  in.beginStructure();
  in >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
  in.endStructure();
  return in;
}

namespace {

// The initialiser of the static runs on the first call and not again, however many items are made.
// The list needs its own registration besides its element, because the properties carry a(iiay).
void registerTypes() {
  static const bool registered = [] {
    qDBusRegisterMetaType<StatusNotifierPixmap>();
    qDBusRegisterMetaType<QList<StatusNotifierPixmap>>();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
    return true;
  }();
  Q_UNUSED(registered);
}

// Every size the icon has, each made square (as panels want) by transparent borders.
QList<StatusNotifierPixmap> pixmaps(const QIcon& icon) {
  QList<StatusNotifierPixmap> out;
  for (const QSize& size : icon.availableSizes()) {
    // The ratio 1.0 asks for real pixels, whatever the screen's scale. ARGB32 gives four bytes a
    // pixel with colours not premultiplied by alpha.
    QImage image = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    if (image.width() != image.height()) {
      // A 48x32 picture gets an edge of 48 and is drawn at (0, 8), leaving 8 clear rows above and
      // below.
      const int edge = std::max(image.width(), image.height());
      QImage square(edge, edge, QImage::Format_ARGB32);
      // A new QImage holds uninitialised pixels, so the borders must be cleared before drawing.
      square.fill(Qt::transparent);
      QPainter painter(&square);
      painter.drawImage((edge - image.width()) / 2, (edge - image.height()) / 2, image);
      // Ended before the assignment, since a QImage still being painted on is deep-copied instead
      // of shared.
      painter.end();
      image = square;
    }
    StatusNotifierPixmap pixmap{image.width(), image.height(), {}};
    // Widened before multiplying, so the product is not computed in int. A 22x22 picture takes
    // 1936 bytes.
    pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
      // The count is in pixels but the offset is in bytes: in a 22-pixel-wide picture, row 2
      // starts at byte 176. Pixel 0xFF102030 is stored as FF 10 20 30, alpha first, on any host.
      qToBigEndian<quint32>(image.constScanLine(y), image.width(),
                            pixmap.argb.data() + qsizetype(y) * image.width() * 4);
    }
    out.append(pixmap);
  }
  return out;
}

// Where a panel says the user clicked, in Qt's global coordinates. Panels give the X server's
// pixels, which Qt divides by each screen's scale from that screen's corner on; (0, 0) is what
// panels send that do not say, and then the pointer is where the click was.
QPoint clickPosition(int x, int y) {
  if (x == 0 && y == 0) return QCursor::pos();
  const QPoint native(x, y);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->geometry();
    const qreal scale = screen->devicePixelRatio();
    // The corner is taken as it is and just the size is scaled. With a 1280x720 screen at (1920,
    // 0) and scale 2, the native area is 2560x1440 from that corner, and a click at (2920, 400)
    // becomes (2420, 200).
    if (QRect(area.topLeft(), area.size() * scale).contains(native)) {
      return area.topLeft() + (native - area.topLeft()) / scale;
    }
  }
  // A point on no screen is passed on unscaled.
  return native;
}

}  // namespace

// The item object itself: fixed properties, and the clicks the panel passes on.
class StatusNotifierItem::Object final : public BusObject {
 public:
  // The pictures are rendered once, here, and reused each time the properties are asked for.
  Object(StatusNotifierItem& item, const QIcon& icon, const QString& toolTip)
      : BusObject(kInterface, &item), m_item(item), m_pixmaps(pixmaps(icon)), m_toolTip(toolTip) {}

 protected:
  // Each value's type must match the one interfaceXml() declares under the same name. That is why
  // the empty picture lists are typed: an empty list of this type still goes out as a(iiay).
  QVariantMap properties() const override {
    const QString name = QCoreApplication::applicationName();
    return {
        {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
        {QStringLiteral("Id"), name},
        {QStringLiteral("Title"), name},
        {QStringLiteral("Status"), QStringLiteral("Active")},
        {QStringLiteral("WindowId"), 0},
        {QStringLiteral("IconThemePath"), QString()},
        // The installed icon, where the panel's theme finds it; else the pictures.
        {QStringLiteral("IconName"), kIconName},
        {QStringLiteral("IconPixmap"), QVariant::fromValue(m_pixmaps)},
        {QStringLiteral("OverlayIconName"), QString()},
        {QStringLiteral("OverlayIconPixmap"), QVariant::fromValue(QList<StatusNotifierPixmap>())},
        {QStringLiteral("AttentionIconName"), QString()},
        {QStringLiteral("AttentionIconPixmap"), QVariant::fromValue(QList<StatusNotifierPixmap>())},
        {QStringLiteral("AttentionMovieName"), QString()},
        {QStringLiteral("ToolTip"),
         QVariant::fromValue(StatusNotifierToolTip{QString(), {}, m_toolTip, QString()})},
        {QStringLiteral("ItemIsMenu"), true},
        {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(kMenuPath))},
    };
  }

  // Returns true once a reply has been sent, false when the call is not one of ours. Matching the
  // signature as well as the name is what lets the branches read arguments without checking them.
  bool answer(const QDBusMessage& call, const QDBusConnection& bus) override {
    const QString& member = call.member();
    const QString signature = call.signature();
    if (member == QLatin1String("Activate") && signature == QLatin1String("ii")) {
      // A panel that calls Activate draws no menu on the click: we pop ours up.
      bus.send(call.createReply());
      const QVariantList args = call.arguments();
      // Two ints are certain here because the signature was "ii". The reply went out first, so a
      // slot that takes its time over the menu does not keep the panel waiting.
      emit m_item.activated(clickPosition(args[0].toInt(), args[1].toInt()));
    } else if ((member == QLatin1String("ContextMenu") ||
                member == QLatin1String("SecondaryActivate")) &&
               signature == QLatin1String("ii")) {
      bus.send(call.createReply());  // the panel shows the exported menu itself
    } else if ((member == QLatin1String("Scroll") && signature == QLatin1String("is")) ||
               (member == QLatin1String("ProvideXdgActivationToken") &&
                signature == QLatin1String("s"))) {
      // Acknowledged so that the caller gets no error; the arguments are not used.
      bus.send(call.createReply());
    } else {
      return false;
    }
    return true;
  }

  // Keep this in step with properties() and answer(): panels learn names and types from here.
  QString interfaceXml() const override {
    return QString::fromLatin1(R"xml(  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Activate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="SecondaryActivate">
      <arg name="x" type="i" direction="in"/>
      <arg name="y" type="i" direction="in"/>
    </method>
    <method name="Scroll">
      <arg name="delta" type="i" direction="in"/>
      <arg name="orientation" type="s" direction="in"/>
    </method>
    <method name="ProvideXdgActivationToken">
      <arg name="token" type="s" direction="in"/>
    </method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus">
      <arg name="status" type="s"/>
    </signal>
  </interface>
)xml");
  }

 private:
  StatusNotifierItem& m_item;
  QList<StatusNotifierPixmap> m_pixmaps;
  QString m_toolTip;
};

StatusNotifierItem::StatusNotifierItem(const QDBusConnection& bus, QMenu& menu, const QIcon& icon,
                                       const QString& toolTip, QObject* parent)
    : TrayItem(parent), m_bus(bus) {
  registerTypes();
  static int instances = 0;
  // The process id separates running programs and the counter separates items within one: the
  // second item of process 4321 ends in -4321-2.
  m_service = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(getpid()).arg(++instances);
  m_object = new Object(*this, icon, toolTip);
  m_menu = new DBusMenuExporter(m_bus, kMenuPath, menu, this);
  // The objects before the name: a panel asks as soon as it hears of the item.
  m_objectRegistered = m_menu->isRegistered() && m_bus.registerVirtualObject(kItemPath, m_object);
  // The name is requested just when both objects are up, so it never leads a panel to a missing
  // object.
  m_registered = m_objectRegistered && m_bus.registerService(m_service);
  if (!m_registered) {
    // Takes back whatever part succeeded. The watcher pointer is still null here, which hide()
    // allows for.
    hide();
    return;
  }
  m_watcher = new QDBusServiceWatcher(PanelTrayHost::kWatcherService, m_bus,
                                      QDBusServiceWatcher::WatchForRegistration, this);
  connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
          &StatusNotifierItem::registerWithWatcher);
  // The signal reports later starts alone; this call reaches a watcher that is already running.
  registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() { hide(); }

// Releases the name before the objects, the reverse of setup. Clearing the flags lets the
// destructor call this again after an explicit hide() without releasing the name or the item's
// path twice.
void StatusNotifierItem::hide() {
  if (m_watcher) m_watcher->setWatchedServices({});
  if (m_registered) m_bus.unregisterService(m_service);
  // The path is the same for each item, so one that failed to register must not remove the object
  // another item has there on this connection.
  if (m_objectRegistered) m_bus.unregisterObject(kItemPath);
  m_menu->unregister();
  m_registered = false;
  m_objectRegistered = false;
}

void StatusNotifierItem::registerWithWatcher() {
  if (!m_registered) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      PanelTrayHost::kWatcherService, PanelTrayHost::kWatcherPath, PanelTrayHost::kWatcherService,
      QStringLiteral("RegisterStatusNotifierItem"));
  // Given a bare bus name, a watcher looks for the item at /StatusNotifierItem, so kItemPath
  // cannot be changed alone.
  call << m_service;
  // Keeps the bus from launching a watcher just to take this call.
  call.setAutoStartService(false);
  // Does not block on the panel. If no watcher is running the call comes to nothing, and the
  // service watcher repeats it when one appears.
  m_bus.asyncCall(call);
}

}  // namespace emberpot
