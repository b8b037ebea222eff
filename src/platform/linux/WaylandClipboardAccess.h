#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

#include "platform/linux/UnixFd.h"

class QSocketNotifier;

namespace emberpot {

// Whether a Wayland compositor lets a program without a window read its clipboard: it does when
// it offers the wlr data-control protocol (KWin, wlroots compositors). Without it the only way
// in is a window that takes the keyboard focus, which a click on a menu item must never do.
//
// Asked on a connection of its own, with the core protocol's first two requests (the list of
// the compositor's globals, then a sync to know the list is whole), never waiting on the
// compositor: the socket is non-blocking and read as it becomes readable. Main thread only.
class WaylandClipboardAccess final : public QObject {
 public:
  enum class Answer {
    allowed,      // data-control is offered
    refused,      // the compositor answered without it
    unreachable,  // no compositor at that socket, or it spoke out of turn
  };
  using Done = std::function<void(Answer)>;

  // The global a clipboard reader without a window needs. Only the wlr protocol counts: the
  // wl-paste of Debian 12 knows no other, and falls back to a focused window without it.
  static constexpr const char* kDataControl = "zwlr_data_control_manager_v1";

  // Asks the compositor listening at `socketPath`. `done` is called once, later, on the main
  // thread, unless this object goes first (an unanswered question is simply dropped).
  WaylandClipboardAccess(const QByteArray& socketPath, Done done, QObject* parent = nullptr);
  ~WaylandClipboardAccess() override;

 private:
  void readable();
  // Takes the whole messages off the front of m_received; false when one made no sense.
  bool parse();
  void finish(Answer answer);

  Done m_done;
  UnixFd m_socket;
  QSocketNotifier* m_notifier = nullptr;
  QByteArray m_received;
  bool m_dataControl = false;
  bool m_finished = false;
};

}  // namespace emberpot
