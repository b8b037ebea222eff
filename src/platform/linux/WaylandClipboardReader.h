#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "platform/ClipboardReader.h"

namespace emberpot {

// The clipboard of the Wayland compositor, which XWayland programs (Emberpot among them) are
// not always shown: KWin hands it to X11 only once an X11 window has had the focus. Read with
// wl-paste (wl-clipboard) over the compositor's data-control protocol, which needs no window;
// where the compositor does not offer it, wl-paste would open one and wait for the focus, so it
// is not run at all and the read fails. Each read runs wl-paste a few times (the offered
// formats, then each one asked for), without a shell, and kills it at the bound. Main thread
// only.
class WaylandClipboardReader final : public ClipboardReader {
 public:
  // The X11 reader's bound, for the same reasons: a local owner answers within milliseconds.
  static constexpr std::chrono::milliseconds kBound{1500};

  // Whether Emberpot runs in a Wayland session (through XWayland, as it always does).
  static bool waylandSession();
  // A reader for this session's compositor, or none outside a Wayland session.
  static std::unique_ptr<ClipboardReader> forSession();

  // The compositor's socket for a WAYLAND_DISPLAY value (a name in XDG_RUNTIME_DIR, or a
  // path); empty when it cannot be told.
  static QByteArray socketPath(const QByteArray& display, const QByteArray& runtimeDir);

  // `display` as WAYLAND_DISPLAY names it (wayland-0 when empty, as for every client); `tool`
  // the wl-paste to run, by name on PATH or by path.
  explicit WaylandClipboardReader(const QByteArray& display = qgetenv("WAYLAND_DISPLAY"),
                                  QString tool = QStringLiteral("wl-paste"),
                                  std::chrono::milliseconds bound = kBound);
  // Reads under way end at once (their wl-paste killed); their answers are dropped.
  ~WaylandClipboardReader() override;
  WaylandClipboardReader(const WaylandClipboardReader&) = delete;
  WaylandClipboardReader& operator=(const WaylandClipboardReader&) = delete;

  void read(const QStringList& formats, QObject* context, Done done) override;

 private:
  class Read;

  QByteArray m_socket;
  QString m_tool;
  std::chrono::milliseconds m_bound;
  QObject m_reads;  // the reads under way, which go with it
};

}  // namespace emberpot
