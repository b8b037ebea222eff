#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ClipboardReader.h"

namespace emberpot {

// One read of the CLIPBOARD selection, from start to end, on an X connection of its own: it
// blocks its thread, but never past `deadline`, and gives up at once when `cancelFd` (if not
// -1) becomes readable. The requests go out one after the other as the ICCCM has them
// (TARGETS, then each format), with incremental transfers for large data. Closing the
// connection at the end drops whatever a late owner still sends.
//
// save() reads the whole clipboard for giving it back later: every format is asked for at once,
// before the owner may lose the clipboard, and the answers are taken as they come.
class X11ClipboardFetch {
 public:
  using Clock = std::chrono::steady_clock;

  // One format as the owner gave it: the type and unit size of its property go with the bytes.
  struct Item {
    xcb_atom_t target = XCB_NONE;
    xcb_atom_t type = XCB_NONE;
    uint8_t format = 8;
    QByteArray bytes;
  };
  // Every content target has been asked for (`outcome` complete; the owner may lose the
  // clipboard from now on and still answers what it was asked), or nothing could be.
  using Asked =
      std::function<void(ClipboardContents::Outcome outcome, const QList<xcb_atom_t>& targets)>;
  // One target's answer: none when the owner refused it or it could not be kept.
  using Saved = std::function<void(xcb_atom_t target, std::optional<Item> item)>;

  // In all, per read: a clipboard larger than this is kept only up to the format that would
  // pass it.
  static constexpr qsizetype kMaxBytes = qsizetype(64) << 20;
  // In all, per save, counting bytes that several targets share once (an image owner offers one
  // encoding under several names). A photo copied from a GTK program comes to about 90 MB.
  static constexpr qsizetype kMaxSavedBytes = qsizetype(256) << 20;

  X11ClipboardFetch(const QByteArray& display, Clock::time_point deadline, int cancelFd = -1);
  ~X11ClipboardFetch();
  X11ClipboardFetch(const X11ClipboardFetch&) = delete;
  X11ClipboardFetch& operator=(const X11ClipboardFetch&) = delete;

  ClipboardContents run(const QStringList& formats);
  // Asks for every content target within the constructor's deadline, then takes the answers
  // until `until`: large ones one after the other, in the owner's order, so that what comes
  // first is whole first.
  void save(Clock::time_point until, const Asked& asked, const Saved& saved);

 private:
  struct Transfer;

  enum class Stop { none, full, late, cancelled, broken };
  struct EventFree {
    void operator()(xcb_generic_event_t* event) const;
  };
  using Event = std::unique_ptr<xcb_generic_event_t, EventFree>;

  bool connect();
  std::optional<xcb_timestamp_t> serverTime();
  // The owner's answer for `target`; nothing when it refused it or the read stopped (m_stop).
  std::optional<QByteArray> convert(xcb_atom_t target);
  std::optional<QByteArray> incremental();
  // The whole of the transfer property, which is then deleted (the next increment's cue).
  std::optional<QByteArray> takeProperty(xcb_atom_t* type);
  std::optional<QByteArray> takeProperty(xcb_window_t window, xcb_atom_t* type, uint8_t* format,
                                         bool keep = false);
  bool startSaving(QList<xcb_atom_t>* offered, const Asked& asked);
  void received(Transfer& transfer, QByteArray bytes, const Saved& saved);
  qsizetype m_savedBytes = 0;
  QList<QByteArray> m_kept;  // what save() has given out, to share equal bytes with
  QList<xcb_atom_t> targets();
  QList<std::pair<QString, xcb_atom_t>> named(const QStringList& formats);
  QList<std::pair<QString, xcb_atom_t>> contentTargets(const QList<xcb_atom_t>& offered);
  // The next event `wanted` accepts; null once the read has to stop.
  template <typename Wanted>
  Event waitFor(Wanted wanted);
  bool overBudget(qsizetype more) const { return m_bytes + more > kMaxBytes; }

  QByteArray m_display;
  Clock::time_point m_deadline;
  int m_cancelFd;
  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_root = XCB_NONE;
  xcb_window_t m_window = XCB_NONE;
  xcb_atom_t m_clipboard = XCB_NONE;
  xcb_atom_t m_targets = XCB_NONE;
  xcb_atom_t m_incr = XCB_NONE;
  xcb_atom_t m_property = XCB_NONE;
  xcb_timestamp_t m_time = XCB_CURRENT_TIME;
  qsizetype m_bytes = 0;
  Stop m_stop = Stop::none;
};

}  // namespace emberpot
