/*
 * Serves a clipboard over a raw X connection. start() connects, makes the atoms, takes the
 * selection and only then starts the thread, on which run() answers requests until the destructor
 * writes to a pipe. Small data goes out in one property; larger data is announced as INCR and sent
 * piece by piece, each time the requestor deletes the property. The thread alone uses the
 * connection and State while it runs, so there is no lock; what the test reads meanwhile is
 * atomic.
 */
#include "TypedClipboardOwner.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace emberpot::test {

namespace {

// Creates the atom if the server does not have it yet (the 0 argument) and waits for the reply.
// XCB_NONE means that the request failed.
xcb_atom_t intern(xcb_connection_t* c, const QByteArray& name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
  const xcb_atom_t atom = r ? r->atom : XCB_NONE;
  std::free(r);
  return atom;
}

}  // namespace

struct TypedClipboardOwner::State {
  QList<Format> formats;
  // Runs parallel to `formats`, as `types` does: an index found here by requested target picks the
  // bytes and the type to answer with.
  QList<xcb_atom_t> targets;  // of `formats`
  QList<xcb_atom_t> types;
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_NONE;
  xcb_atom_t clipboard = XCB_NONE, targetsAtom = XCB_NONE, incr = XCB_NONE;
  // Read end, then write end. -1 marks a pipe that was never opened, which the destructor skips.
  int stop[2] = {-1, -1};
  // One unfinished INCR answer, known by window and property together, so several can run side by
  // side. `sent` is the offset of the next piece in bytes, not units.
  struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    qsizetype index;
    qsizetype sent;
  };
  QList<Transfer> transfers;
};

TypedClipboardOwner::TypedClipboardOwner() = default;

TypedClipboardOwner::~TypedClipboardOwner() {
  if (!m_state) return;
  if (m_thread.joinable()) {
    const char byte = 0;
    // Without this byte the thread could stay in poll() forever and join() would hang, hence the
    // abort.
    if (::write(m_state->stop[1], &byte, 1) < 0) std::abort();
    m_thread.join();
  }
  // Only after the join, since the thread polls these descriptors and uses the connection. This
  // part also cleans up after a start() that failed halfway, when there is no thread.
  for (int fd : m_state->stop) {
    if (fd >= 0) ::close(fd);
  }
  if (m_state->connection) xcb_disconnect(m_state->connection);
}

bool TypedClipboardOwner::start(const QString& display, QList<Format> formats) {
  m_state = std::make_unique<State>();
  State& s = *m_state;
  s.formats = std::move(formats);
  s.connection = xcb_connect(display.toLatin1().constData(), nullptr);
  xcb_connection_t* c = s.connection;
  if (xcb_connection_has_error(c) || ::pipe(s.stop) != 0) return false;
  s.clipboard = intern(c, "CLIPBOARD");
  s.targetsAtom = intern(c, "TARGETS");
  s.incr = intern(c, "INCR");
  for (const Format& f : s.formats) {
    s.targets.append(intern(c, f.target));
    s.types.append(intern(c, f.type));
  }
  s.window = xcb_generate_id(c);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, s.window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(c, s.window, s.clipboard, XCB_CURRENT_TIME);
  // Taking a selection has no reply of its own, so the server is asked who owns it now. The round
  // trip also means that ownership is settled before start() returns.
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, s.clipboard), nullptr);
  m_owns = owner && owner->owner == s.window;
  std::free(owner);
  if (!m_owns) return false;
  m_thread = std::thread([this] { run(); });
  return true;
}

void TypedClipboardOwner::run() {
  State& s = *m_state;
  xcb_connection_t* c = s.connection;
  const auto put = [&](xcb_window_t w, xcb_atom_t p, qsizetype i, qsizetype from, qsizetype n) {
    const Format& f = s.formats[i];
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, p, s.types[i], uint8_t(f.format),
                        uint32_t(n / (f.format / 8)), f.bytes.constData() + from);
  };
  for (;;) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      // The mask drops the top bit, which marks events sent by another client rather than by the
      // server.
      switch (e->response_type & 0x7f) {
        case XCB_SELECTION_CLEAR:
          // Only the flag changes: the loop goes on, so transfers already begun are still
          // finished.
          m_owns = false;
          break;
        case XCB_SELECTION_REQUEST: {
          const auto r = *reinterpret_cast<const xcb_selection_request_event_t*>(e);
          bool given = false;
          if (r.target == s.targetsAtom) {
            QList<xcb_atom_t> atoms{s.targetsAtom};
            atoms.append(s.targets);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, r.property, XCB_ATOM_ATOM,
                                32, uint32_t(atoms.size()), atoms.constData());
            given = true;
          }
          const qsizetype i = s.targets.indexOf(r.target);
          // Leaves the switch before the notify is sent, so the requestor hears neither data nor a
          // refusal and is left waiting.
          if (i >= 0 && s.formats[i].never) break;
          if (i >= 0 && s.formats[i].bytes.size() > kIncrement) {
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            // Must come before the INCR property is written, or the requestor could delete it
            // before its changes are reported here, and the transfer would never start.
            xcb_change_window_attributes(c, r.requestor, XCB_CW_EVENT_MASK, &events);
            const uint32_t size = uint32_t(s.formats[i].bytes.size());
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, r.property, s.incr, 32, 1,
                                &size);
            s.transfers.append({r.requestor, r.property, i, 0});
            given = true;
          } else if (i >= 0) {
            put(r.requestor, r.property, i, 0, s.formats[i].bytes.size());
            given = true;
          }
          xcb_selection_notify_event_t n{};
          n.response_type = XCB_SELECTION_NOTIFY;
          n.time = r.time;
          n.requestor = r.requestor;
          n.selection = r.selection;
          n.target = r.target;
          // XCB_NONE as the property tells the requestor that the target was refused.
          n.property = given ? r.property : XCB_NONE;
          xcb_send_event(c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                         reinterpret_cast<const char*>(&n));
          break;
        }
        case XCB_PROPERTY_NOTIFY: {
          const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
          if (p->state != XCB_PROPERTY_DELETE) break;
          for (qsizetype t = 0; t < s.transfers.size(); ++t) {
            State::Transfer& x = s.transfers[t];
            if (x.requestor != p->window || x.property != p->atom) continue;
            // With 150000 bytes the pieces are 65536, 65536, 18928 and then 0. The empty write
            // tells the requestor that the data is complete, so the transfer is dropped only after
            // it.
            const qsizetype n =
                std::min<qsizetype>(kIncrement, s.formats[x.index].bytes.size() - x.sent);
            put(x.requestor, x.property, x.index, x.sent, n);
            x.sent += n;
            if (n == 0) {
              s.transfers.removeAt(t);
              ++m_incrementalDone;
            }
            break;
          }
          break;
        }
        default:
          break;
      }
      std::free(e);
    }
    // Answers may still sit in xcb's buffer, and the requestors would wait for them while the poll
    // below blocks.
    xcb_flush(c);
    if (xcb_connection_has_error(c)) return;
    pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {s.stop[0], POLLIN, 0}};
    poll(fds, 2, -1);
    if (fds[1].revents) return;
  }
}

}  // namespace emberpot::test
