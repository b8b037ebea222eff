/*
 * Reads the X11 clipboard over an xcb connection of its own, either one format after another in
 * run() or all formats side by side in save(). Both begin alike: connect(), a check for an owner,
 * a server timestamp from serverTime(), then the owner's list from targets(). run() fetches each
 * format with convert(), which passes on to incremental() when the owner announces a transfer in
 * pieces; save() gives each target a window, follows the events as a small state machine and hands
 * results out through received(). Events come in through waitFor(), which drops those its caller
 * does not accept, so the order of the calls matters. m_stop keeps the reason a read ended. One
 * object serves one run() or one save(), as neither the connection nor the counters are reset.
 */
#include "platform/linux/X11ClipboardFetch.h"

#include <poll.h>

#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/linux/X11Selection.h"
#include "platform/linux/XcbReply.h"

namespace emberpot {

namespace {

// Targets every owner answers about itself, and ones whose data name the owner's own server
// resources: neither is content that outlives the owner.
bool isContent(const QByteArray& target) {
  static const QSet<QByteArray> kNotContent{"TARGETS",          "TIMESTAMP",
                                            "MULTIPLE",         "SAVE_TARGETS",
                                            "DELETE",           "INCR",
                                            "INSERT_SELECTION", "INSERT_PROPERTY",
                                            "PIXMAP",           "BITMAP",
                                            "DRAWABLE",         "COLORMAP",
                                            "WINDOW",           "_GTK_TEXT_BUFFER_CONTENTS"};
  // Names are compared whole and with their case. Only contentTargets() applies this test; formats
  // that the caller of run() names are not held against the list.
  return !target.isEmpty() && !kNotContent.contains(target);
}

// Property data come in 32-bit units; this many per request.
constexpr uint32_t kChunkWords = 1u << 18;

}  // namespace

void X11ClipboardFetch::EventFree::operator()(xcb_generic_event_t* event) const {
  std::free(event);
}

X11ClipboardFetch::X11ClipboardFetch(const QByteArray& display, Clock::time_point deadline,
                                     int cancelFd)
    : m_display(display), m_deadline(deadline), m_cancelFd(cancelFd) {}

X11ClipboardFetch::~X11ClipboardFetch() {
  // xcb_connect() returns an object even when it fails, and that one has to be released too, so
  // the early returns of connect() leave m_connection set for this. The windows made on the
  // connection go with it.
  if (m_connection) xcb_disconnect(m_connection);
}

// An empty `formats` means everything the owner offers that counts as content. A format the owner
// refuses is left out without ending the read, while a stop ends the loop and decides the outcome.
ClipboardContents X11ClipboardFetch::run(const QStringList& formats) {
  ClipboardContents out;
  if (!connect()) return out;

  const XcbReply<xcb_get_selection_owner_reply_t> owner = xcbReply(xcb_get_selection_owner_reply(
      m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
  if (!owner) return out;
  // Told apart from a failure here because a conversion without an owner is answered just like a
  // refusal, which convert() could not distinguish.
  if (owner->owner == XCB_NONE) {
    out.outcome = ClipboardContents::Outcome::noOwner;
    return out;
  }
  const std::optional<xcb_timestamp_t> time = serverTime();
  if (!time) {
    out.outcome = m_stop == Stop::late ? ClipboardContents::Outcome::noAnswer
                                       : ClipboardContents::Outcome::failed;
    return out;
  }
  m_time = *time;

  const QList<xcb_atom_t> offered = targets();
  QList<std::pair<QString, xcb_atom_t>> wanted;
  // targets() also returns an empty list when the read stopped, so m_stop has to be looked at
  // before an empty list may be taken for an owner that does not list its targets.
  if (m_stop == Stop::none) {
    if (formats.isEmpty()) {
      wanted = contentTargets(offered);
    } else {
      // An owner that does not list its targets is still asked for the wanted ones.
      for (const auto& [name, atom] : named(formats)) {
        // The result keeps the caller's order, not the owner's, which decides what is kept when
        // the cap is reached. Asked for text/html and image/png of an owner listing text/plain and
        // image/png, only image/png is converted.
        if (offered.isEmpty() || offered.contains(atom)) wanted.append({name, atom});
      }
    }
  }
  for (const auto& [name, atom] : wanted) {
    std::optional<QByteArray> bytes = convert(atom);
    // Formats read before the stop stay in `out`, so a noAnswer or failed outcome can still come
    // with some data.
    if (m_stop != Stop::none) break;
    if (!bytes) continue;
    if (overBudget(bytes->size())) {
      m_stop = Stop::full;
      break;
    }
    m_bytes += bytes->size();
    out.formats.append({name, std::move(*bytes)});
  }
  switch (m_stop) {
    // A clipboard past the cap is kept up to it.
    case Stop::none:
    case Stop::full:
      out.outcome = ClipboardContents::Outcome::complete;
      break;
    case Stop::late:
      out.outcome = ClipboardContents::Outcome::noAnswer;
      break;
    case Stop::cancelled:
    case Stop::broken:
      out.outcome = ClipboardContents::Outcome::failed;
      break;
  }
  return out;
}

bool X11ClipboardFetch::connect() {
  // xcb would take an empty name as a request for the DISPLAY of the environment.
  if (m_display.isEmpty()) return false;
  int screenNumber = 0;
  m_connection = xcb_connect(m_display.constData(), &screenNumber);
  if (xcb_connection_has_error(m_connection)) return false;
  const xcb_screen_t* const screen = X11Selection::screen(m_connection, screenNumber);
  if (!screen) return false;
  m_root = screen->root;

  // The order matters: the atoms are read back by index below.
  const char* const names[] = {"CLIPBOARD", "TARGETS", "INCR", "_EMBERPOT_CLIPBOARD"};
  xcb_atom_t atoms[std::size(names)] = {};
  if (!X11Selection::atoms(m_connection, names, atoms)) return false;
  m_clipboard = atoms[0];
  m_targets = atoms[1];
  m_incr = atoms[2];
  m_property = atoms[3];

  // Unmapped and input-only: it only receives the answers, and the property changes that pace
  // incremental transfers.
  m_window = xcb_generate_id(m_connection);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  // This tells only of a lost connection. An error of the window request itself would arrive later
  // as an event.
  return !xcb_connection_has_error(m_connection);
}

// A real time for the requests, as owners may refuse CurrentTime: the server stamps the
// notification of a change of nothing on our own window.
std::optional<xcb_timestamp_t> X11ClipboardFetch::serverTime() {
  xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME,
                      XCB_ATOM_STRING, 8, 0, nullptr);
  // Any other event that comes first is dropped, so this may only be called while no owner's
  // answer is outstanding.
  const Event event = waitFor([this](const xcb_generic_event_t* e) {
    if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    return p->window == m_window && p->atom == XCB_ATOM_WM_NAME;
  });
  if (!event) return std::nullopt;
  return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
}

// The answer is read as an array of 32-bit atoms and a remainder is ignored: 14 bytes give 3
// atoms. A refusal and a stopped read both give an empty list; m_stop tells them apart.
QList<xcb_atom_t> X11ClipboardFetch::targets() {
  QList<xcb_atom_t> out;
  const std::optional<QByteArray> bytes = convert(m_targets);
  if (!bytes) return out;
  const auto* atoms = reinterpret_cast<const xcb_atom_t*>(bytes->constData());
  for (qsizetype i = 0; i < bytes->size() / qsizetype(sizeof(xcb_atom_t)); ++i)
    out.append(atoms[i]);
  return out;
}

// All requests go out before the first reply is awaited, so many names cost about one round trip.
// Cookie i belongs to format i; a name without a reply is left out, and a name given twice comes
// out twice.
QList<std::pair<QString, xcb_atom_t>> X11ClipboardFetch::named(const QStringList& formats) {
  QList<xcb_intern_atom_cookie_t> cookies;
  QList<QByteArray> names;
  for (const QString& format : formats) {
    names.append(format.toLatin1());
    cookies.append(
        xcb_intern_atom(m_connection, 0, uint16_t(names.last().size()), names.last().constData()));
  }
  QList<std::pair<QString, xcb_atom_t>> out;
  for (qsizetype i = 0; i < cookies.size(); ++i) {
    const XcbReply<xcb_intern_atom_reply_t> atom =
        xcbReply(xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
    if (atom) out.append({formats[i], atom->atom});
  }
  return out;
}

QList<std::pair<QString, xcb_atom_t>> X11ClipboardFetch::contentTargets(
    const QList<xcb_atom_t>& offered) {
  // Pipelined as in named(). The owner's order is kept and a target listed twice is taken once, at
  // its first place, so that save() does not open two transfers for it.
  QList<xcb_get_atom_name_cookie_t> cookies;
  for (xcb_atom_t atom : offered) cookies.append(xcb_get_atom_name(m_connection, atom));
  QList<std::pair<QString, xcb_atom_t>> out;
  for (qsizetype i = 0; i < cookies.size(); ++i) {
    const XcbReply<xcb_get_atom_name_reply_t> name =
        xcbReply(xcb_get_atom_name_reply(m_connection, cookies[i], nullptr));
    if (!name) continue;
    const QByteArray text(xcb_get_atom_name_name(name.get()),
                          xcb_get_atom_name_name_length(name.get()));
    const bool seen = std::any_of(out.cbegin(), out.cend(),
                                  [&](const auto& known) { return known.second == offered[i]; });
    if (isContent(text) && !seen) out.append({QString::fromLatin1(text), offered[i]});
  }
  return out;
}

std::optional<QByteArray> X11ClipboardFetch::convert(xcb_atom_t target) {
  // A stop is final for run(): once m_stop is set, no further request goes to the owner.
  if (m_stop != Stop::none) return std::nullopt;
  // Whatever an earlier answer left in the property must be gone, or it could be read as the
  // answer to this request.
  xcb_delete_property(m_connection, m_window, m_property);
  xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, m_time);
  const Event event = waitFor([this, target](const xcb_generic_event_t* e) {
    if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
    const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
    return n->requestor == m_window && n->selection == m_clipboard && n->target == target;
  });
  if (!event) return std::nullopt;
  // The owner refused this target. m_stop stays none, which lets run() go on to the next format.
  if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == XCB_NONE)
    return std::nullopt;
  xcb_atom_t type = XCB_NONE;
  std::optional<QByteArray> bytes = takeProperty(&type);
  // The content of the INCR property is not clipboard data and is dropped. takeProperty() has
  // deleted the property by now, which is the owner's cue to write the first piece.
  if (bytes && type == m_incr) return incremental();
  return bytes;
}

// The owner writes the property again after each deletion, and an empty one ends it.
std::optional<QByteArray> X11ClipboardFetch::incremental() {
  QByteArray whole;
  for (;;) {
    // Our own deletions raise notifications on the same property as well; only a new value means
    // that a piece is there to take.
    const Event event = waitFor([this](const xcb_generic_event_t* e) {
      if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      return p->window == m_window && p->atom == m_property && p->state == XCB_PROPERTY_NEW_VALUE;
    });
    if (!event) return std::nullopt;
    xcb_atom_t type = XCB_NONE;
    const std::optional<QByteArray> piece = takeProperty(&type);
    if (!piece) return std::nullopt;
    if (piece->isEmpty()) return whole;
    // Past the cap the transfer is dropped, and the read ends there: the owner would go on
    // writing into the property of any further request.
    if (overBudget(whole.size() + piece->size())) {
      m_stop = Stop::full;
      return std::nullopt;
    }
    whole.append(*piece);
  }
}

std::optional<QByteArray> X11ClipboardFetch::takeProperty(xcb_atom_t* type) {
  uint8_t format = 0;
  return takeProperty(m_window, type, &format);
}

std::optional<QByteArray> X11ClipboardFetch::takeProperty(xcb_window_t window, xcb_atom_t* type,
                                                          uint8_t* format, bool keep) {
  QByteArray out;
  uint32_t offset = 0;
  for (;;) {
    // Reads in steps of 1 MiB, with the offset counted in 32-bit units: a property of 2.5 MiB is
    // read at offsets 0, 262144 and 524288. A property that does not exist gives an empty result,
    // not a missing one.
    const XcbReply<xcb_get_property_reply_t> property = xcbReply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 0, window, m_property,
                                                XCB_GET_PROPERTY_TYPE_ANY, offset, kChunkWords),
                               nullptr));
    if (!property) {
      m_stop = Stop::broken;
      return std::nullopt;
    }
    *type = property->type;
    *format = property->format;
    const int length = xcb_get_property_value_length(property.get());
    // m_bytes counts the formats run() has kept. With 60 MiB kept, a property of 6 MiB passes the
    // 64 MiB cap at its fifth step and is given up whole. During save() m_bytes stays 0, so there
    // the cap applies to each property by itself.
    if (overBudget(out.size() + length)) {
      m_stop = Stop::full;
      return std::nullopt;
    }
    out.append(static_cast<const char*>(xcb_get_property_value(property.get())), length);
    // An empty step would not move the offset, so it has to end the loop too.
    if (property->bytes_after == 0 || length == 0) break;
    offset += uint32_t(length / 4);
  }
  if (!keep) {
    xcb_delete_property(m_connection, window, m_property);
    xcb_flush(m_connection);
  }
  return out;
}

// One target of a save, on a window of its own: the owner answers each into that window's
// property, so that answers and increments never share one.
struct X11ClipboardFetch::Transfer {
  // A small answer goes from asked to done, as does a refusal. A large one goes from asked to
  // waitingTurn, then to incremental when its turn comes, then to done.
  enum class State { asked, waitingTurn, incremental, done };
  xcb_atom_t target = XCB_NONE;
  xcb_window_t window = XCB_NONE;
  State state = State::asked;
  xcb_atom_t type = XCB_NONE;
  uint8_t format = 8;
  QByteArray bytes;
};

// Does the steps before the content is asked for. On false, `asked` has been called with the
// reason and save() must return without calling it again; on true it has not been called yet.
bool X11ClipboardFetch::startSaving(QList<xcb_atom_t>* offered, const Asked& asked) {
  using Outcome = ClipboardContents::Outcome;
  if (!connect()) {
    asked(Outcome::failed, {}, XCB_CURRENT_TIME);
    return false;
  }
  const XcbReply<xcb_get_selection_owner_reply_t> owner = xcbReply(xcb_get_selection_owner_reply(
      m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
  if (!owner || owner->owner == XCB_NONE) {
    asked(owner ? Outcome::noOwner : Outcome::failed, {}, XCB_CURRENT_TIME);
    return false;
  }
  const std::optional<xcb_timestamp_t> time = serverTime();
  // Without a time, waitFor() has set m_stop, and the test below reports it.
  if (time) {
    m_time = *time;
    *offered = targets();
  }
  if (m_stop != Stop::none) {
    asked(m_stop == Stop::late ? Outcome::noAnswer : Outcome::failed, {}, XCB_CURRENT_TIME);
    return false;
  }
  return true;
}

// `asked` is called once on each path, and `saved` only after it reported complete. Each target
// gets at most one call of `saved`; those still open when the time runs out or the connection
// breaks get none. An owner that refuses to list its targets leads to a complete outcome with an
// empty list.
void X11ClipboardFetch::save(Clock::time_point until, const Asked& asked, const Saved& saved) {
  using State = Transfer::State;
  QList<xcb_atom_t> offered;
  if (!startSaving(&offered, asked)) return;

  const QList<std::pair<QString, xcb_atom_t>> content = contentTargets(offered);
  // Taken before any answer is on its way: waiting for it passes over other events.
  const std::optional<xcb_timestamp_t> listed = serverTime();
  if (!listed) {
    asked(m_stop == Stop::late ? ClipboardContents::Outcome::noAnswer
                               : ClipboardContents::Outcome::failed,
          {}, XCB_CURRENT_TIME);
    return;
  }

  QList<Transfer> transfers;
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  for (const auto& [name, atom] : content) {
    // The list does not grow after this loop, which keeps the pointers that `find` returns and
    // `current` holds valid.
    Transfer& t = transfers.emplace_back();
    t.target = atom;
    t.window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, t.window, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(m_connection, t.window, m_clipboard, atom, m_property, m_time);
  }
  // Once the server has answered this, it has passed every request on to the owner, which
  // finds them in its queue before any news that it lost the clipboard.
  const XcbReply<xcb_get_input_focus_reply_t> sync =
      xcbReply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  QList<xcb_atom_t> asking;
  for (const Transfer& t : transfers) asking.append(t.target);
  asked(sync ? ClipboardContents::Outcome::complete : ClipboardContents::Outcome::failed, asking,
        *listed);
  if (!sync) return;

  // From here waitFor() measures against the longer-term bound for the answers, no longer against
  // the one for asking.
  m_deadline = until;
  Transfer* current = nullptr;  // the increments being taken; the others wait their turn
  const auto find = [&transfers](xcb_window_t window) -> Transfer* {
    for (Transfer& t : transfers) {
      if (t.window == window) return &t;
    }
    return nullptr;
  };
  const auto open = [&transfers](const Transfer& t) { return t.state != State::done; };
  while (std::any_of(transfers.cbegin(), transfers.cend(), open)) {
    if (!current) {
      // One incremental transfer runs at a time. The others keep their INCR property undeleted,
      // and their owner holds back the data until it is.
      for (Transfer& t : transfers) {
        if (t.state != State::waitingTurn) continue;
        // Deleting the property is what lets the owner send the first increment.
        t.state = State::incremental;
        xcb_delete_property(m_connection, t.window, m_property);
        current = &t;
        break;
      }
    }
    // Every event is accepted, as answers for different windows arrive mixed. X errors have kind 0
    // and fall through both branches.
    const Event event = waitFor([](const xcb_generic_event_t*) { return true; });
    if (!event) break;
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_SELECTION_NOTIFY) {
      const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
      Transfer* t = find(n->requestor);
      if (!t || t->state != State::asked || n->target != t->target) continue;
      if (n->property == XCB_NONE) {
        t->state = State::done;
        saved(t->target, std::nullopt);
        continue;
      }
      // The property is kept for now: if it says INCR, deleting it would start the pieces before
      // this transfer's turn.
      std::optional<QByteArray> bytes = takeProperty(t->window, &t->type, &t->format, true);
      // Too large a property concerns this target alone, so the stop is taken back and the others
      // go on. Any other failure ends the loop below.
      if (!bytes && m_stop == Stop::full) {
        m_stop = Stop::none;
        t->state = State::done;
        saved(t->target, std::nullopt);
        continue;
      }
      if (!bytes) break;
      if (t->type == m_incr) {
        t->state = State::waitingTurn;
        continue;
      }
      xcb_delete_property(m_connection, t->window, m_property);
      received(*t, std::move(*bytes), saved);
    } else if (kind == XCB_PROPERTY_NOTIFY) {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      // Writing the INCR property raised a new value event as well, but the owner does that before
      // it sends the SelectionNotify, so the event has gone by before the transfer can become
      // current.
      if (!current || p->window != current->window || p->atom != m_property ||
          p->state != XCB_PROPERTY_NEW_VALUE)
        continue;
      xcb_atom_t type = XCB_NONE;
      uint8_t format = 0;
      std::optional<QByteArray> piece = takeProperty(current->window, &type, &format);
      if (!piece) break;
      // The increments carry the type; the empty one that ends them need not.
      if (!piece->isEmpty()) {
        // These replace the INCR type and its format, which the announcing property left in the
        // transfer.
        current->type = type;
        current->format = format;
      }
      if (piece->isEmpty()) {
        received(*current, std::move(current->bytes), saved);
        current = nullptr;
      } else if (m_savedBytes + current->bytes.size() + piece->size() > kMaxSavedBytes) {
        // The owner is left waiting for this one; the others go on.
        current->state = State::done;
        saved(current->target, std::nullopt);
        current = nullptr;
      } else {
        current->bytes.append(*piece);
      }
    }
  }
}

// Every transfer whose data arrived whole ends here, sent in one property or in pieces. Empty data
// are still handed out as an item; none is given only when the total would pass the cap.
void X11ClipboardFetch::received(Transfer& transfer, QByteArray bytes, const Saved& saved) {
  transfer.state = Transfer::State::done;
  // Equal bytes are kept once: image owners give one encoding under several names.
  const auto same = std::find(m_kept.cbegin(), m_kept.cend(), bytes);
  if (same != m_kept.cend()) {
    // Assigning the kept array shares its buffer and lets go of the duplicate, so 30 MiB offered
    // under three names are held and counted once.
    bytes = *same;
  } else if (m_savedBytes + bytes.size() > kMaxSavedBytes) {
    saved(transfer.target, std::nullopt);
    return;
  } else {
    // Only data given out are counted. With 200 MiB counted, a transfer in pieces that passes 56
    // MiB is dropped without being counted, and a later one of 30 MiB still fits.
    m_savedBytes += bytes.size();
    m_kept.append(bytes);
  }
  // A property that was missing when read reports format 0, which is no valid unit size; it
  // becomes 8.
  const uint8_t format = transfer.format == 16 || transfer.format == 32 ? transfer.format : 8;
  saved(transfer.target, Item{transfer.target, transfer.type, format, std::move(bytes)});
}

// Returns the first accepted event and drops those before it for good. The deadline is looked at
// only once the queue holds no accepted event, so an answer that is already there is taken even
// when it is late. Each null return sets m_stop first, which callers rely on.
template <typename Wanted>
X11ClipboardFetch::Event X11ClipboardFetch::waitFor(Wanted wanted) {
  xcb_flush(m_connection);
  for (;;) {
    // The queue has to be emptied before poll(): xcb may have read events from the socket while it
    // waited for a reply, and the descriptor would not report those again.
    while (Event event{xcb_poll_for_event(m_connection)}) {
      if (wanted(event.get())) return event;
    }
    if (xcb_connection_has_error(m_connection)) {
      m_stop = Stop::broken;
      return {};
    }
    // Rounded up, so that 0.3 ms left waits 1 ms; rounded down it would be 0 and end the read
    // before its deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now());
    if (left.count() <= 0) {
      m_stop = Stop::late;
      return {};
    }
    pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_cancelFd, POLLIN, 0}};
    const int ready = poll(fds, m_cancelFd >= 0 ? 2 : 1, int(left.count()));
    // An interrupted wait is no failure: the loop goes round and works out the remaining time
    // anew.
    if (ready < 0 && errno != EINTR) {
      m_stop = Stop::broken;
      return {};
    }
    if (m_cancelFd >= 0 && fds[1].revents) {
      m_stop = Stop::cancelled;
      return {};
    }
  }
}

}  // namespace emberpot
