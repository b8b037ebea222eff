#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QVariantMap>
#include <expected>

namespace emberpot {

// The single-instance service on the session bus: the running Emberpot owns the name
// org.emberpot.Emberpot and answers org.freedesktop.Application at /org/emberpot/Emberpot.
// Calls from other users are refused. What a launcher passes in platform_data to bring our window
// forward (an X11 startup id, a Wayland activation token) goes on with each request.
class ApplicationBus : public QObject, protected QDBusContext {
  Q_OBJECT

 public:
  static inline const QString kServiceName = QStringLiteral("org.emberpot.Emberpot");
  static inline const QString kObjectPath = QStringLiteral("/org/emberpot/Emberpot");
  static inline const QString kInterface = QStringLiteral("org.freedesktop.Application");
  // "file://localhost" and a PATH_MAX path with every byte percent-encoded.
  static constexpr qsizetype kMaxUriLength = 16 + 3 * 4096;
  // How many URIs a big call's reading frees before it gives their pages back to the system.
  static constexpr qsizetype kReturnEvery = 16384;

  explicit ApplicationBus(QObject* parent = nullptr);
  ~ApplicationBus() override;

  enum class Claim { owned, alreadyRunning, noBus };
  // Registers the object and asks for the name.
  Claim claim();

  // The actions ActivateAction accepts; others are refused with an error.
  void setActions(const QStringList& actions) { m_actions = actions; }

  // Started by the bus to answer a call: the bus hands the calls it held over with the name, but
  // drops those whose caller has left meanwhile (a launcher that does not wait). When none came,
  // and none follows within kFollowUpMs, the start itself is taken for an activation, where
  // nobody but our own user can have asked.
  void expectStartingCall();
  static constexpr int kFollowUpMs = 500;

  // The startup id in a call's platform_data: the X11 "desktop-startup-id", else the Wayland
  // "activation-token" (under XWayland the compositor knows its tokens as startup ids). Empty
  // when there is none, or what there is cannot be one.
  static QByteArray startupId(const QVariantMap& platformData);
  static constexpr qsizetype kMaxStartupIdLength = 1024;

  // As a second instance: hands `urls` (or a plain activation when empty) to the running one,
  // with the startup id this run was given. Returns false when there is no running instance to
  // take them. Waits up to kHandOffWait for the answer: a running instance answers as soon as
  // it has read the URIs, whatever it does.
  static constexpr int kHandOffWaitMs = 120'000;
  static bool handOff(const QList<QUrl>& urls, const QByteArray& startupId,
                      QString* error = nullptr);
  // As a second instance: asks the running one to perform one of its actions.
  static bool handOffAction(const QString& action, const QByteArray& startupId,
                            QString* error = nullptr);

  // As handOff, then handOffAction when `action` is not empty, before this process has a
  // QCoreApplication or anything of the GUI: from a connection of its own, closed again, so that
  // an application made afterwards finds QtDBus as if nothing had used it.
  enum class HandOver {
    taken,
    noInstance,  // nobody owns the name, or there is no session bus
    notTaken,    // the running instance answered with an error, or not in time: see `error`
  };
  static HandOver handOverEarly(const QList<QUrl>& urls, const QString& action,
                                const QByteArray& startupId, QString* error);

 public slots:  // the D-Bus methods, called through the generated adaptor
  void Activate(const QVariantMap& platformData);
  void Open(const QStringList& uris, const QVariantMap& platformData);
  void ActivateAction(const QString& actionName, const QVariantList& parameter,
                      const QVariantMap& platformData);

 signals:
  void activateRequested(const QByteArray& startupId);
  // The raw paths of an Open call's local file URIs, in order, and its file URIs of this machine
  // that name no file exactly (see FileUrl::pathOfUri), as given, for the intake to refuse and
  // say why; emitted before the call is answered.
  void openRequested(const QList<QByteArray>& paths, const QList<QUrl>& refused,
                     const QByteArray& startupId);
  void actionRequested(const QString& action, const QByteArray& startupId);

 private:
  // Counts the call, and answers one from another user with the refusal.
  bool callerIsTrusted();
  struct Uris {
    QList<QByteArray> paths;
    QList<QUrl> refused;
  };
  // The local paths of the file URIs among `uris` and the file URIs refused one by one (other
  // schemes and computers are passed over), or why the whole call is refused.
  // A list held by nobody else is emptied as it is read.
  static std::expected<Uris, QString> readUris(QStringList uris);
  // Reads an Open call's URIs on the reader and answers the call there.
  void read(const QDBusMessage& call, const QDBusConnection& bus, const QByteArray& startup);

  QStringList m_actions;
  int m_calls = 0;  // that came over the bus, admitted or not
  // Reads the URIs of Open calls, one call after another: a call can bring a hundred thousand,
  // more than the main thread may spend its time on.
  QThreadPool m_reader;
};

}  // namespace emberpot
