#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace emberpot::test {

// A headless sway of one test's own: a Wayland compositor that offers the wlr data-control
// protocol, as KWin does. Under root it runs as nobody (sway refuses root); the test, as root,
// still reaches its socket. Stopped, with what it holds, when it goes.
class PrivateWaylandCompositor {
 public:
  PrivateWaylandCompositor() = default;
  ~PrivateWaylandCompositor();
  PrivateWaylandCompositor(const PrivateWaylandCompositor&) = delete;
  PrivateWaylandCompositor& operator=(const PrivateWaylandCompositor&) = delete;

  // Whether sway and wl-clipboard are installed.
  static bool available();

  // Starts it; returns the path of its socket (a WAYLAND_DISPLAY), or empty when it did not
  // start.
  QByteArray start();

  // Puts `bytes` on its clipboard as `type`, as a Wayland program's copy does (wl-copy, which
  // keeps it until it goes); false when the clipboard did not show it.
  bool copy(const QByteArray& type, const QByteArray& bytes);

  // What `wl-paste --list-types` lists.
  QList<QByteArray> offered();

 private:
  QTemporaryDir m_dir;
  QByteArray m_socket;
  QProcess m_sway;
  QProcess m_copy;
};

}  // namespace emberpot::test
