/*
 * Measures how long a window of another process takes to answer X11 pings. attach() must succeed
 * first, since it opens the connection and picks the window and atoms that the loop in run() uses.
 * start() then runs that loop on its own thread, with one ping outstanding at a time, and stop()
 * joins the thread before handing over the collected trips.
 */
#include "WindowPing.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(r);
  return a;
}

// The 32-bit values of a window's property, empty when it has none.
std::vector<quint32> cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                               xcb_atom_t type) {
  std::vector<quint32> out;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 64), nullptr);
  // A missing property comes back with format 0, so it yields an empty list, as a failed request
  // does. At most 64 values are asked for.
  if (r && r->format == 32) {
    const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
    out.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  free(r);
  return out;
}

}  // namespace

bool WindowPing::attach(qint64 pid) {
  m_conn = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even on failure, so m_conn is set here and the destructor still
  // releases it.
  if (xcb_connection_has_error(m_conn)) return false;
  m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
  m_protocols = atom(m_conn, "WM_PROTOCOLS");
  m_ping = atom(m_conn, "_NET_WM_PING");
  const xcb_atom_t wmPid = atom(m_conn, "_NET_WM_PID");
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, m_root), nullptr);
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree) && !m_window; ++i) {
    const auto pids = cardinals(m_conn, children[i], wmPid, XCB_ATOM_CARDINAL);
    if (pids.empty() || qint64(pids[0]) != pid) continue;
    for (quint32 p : cardinals(m_conn, children[i], m_protocols, XCB_ATOM_ATOM)) {
      if (p == m_ping) m_window = children[i];
    }
  }
  free(tree);
  if (!m_window) return false;
  // Qt sends the answer to the root window, to those who listen to its structure.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(m_conn);
  return true;
}

void WindowPing::start(const QElapsedTimer& clock) {
  m_clock = clock;
  m_thread = std::thread([this] { run(); });
}

std::vector<WindowPing::Trip> WindowPing::stop() {
  m_stop = true;
  // run() appends to m_trips without a lock, so the join must come before the read. The joinable()
  // test lets the destructor call this again, or without any start().
  if (m_thread.joinable()) m_thread.join();
  return m_trips;
}

WindowPing::~WindowPing() {
  stop();
  if (m_conn) xcb_disconnect(m_conn);
}

void WindowPing::run() {
  for (quint32 serial = 1; !m_stop; ++serial) {
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = m_window;
    ping.type = m_protocols;
    ping.data.data32[0] = m_ping;
    ping.data.data32[1] = serial;  // a timestamp to the program, which sends it back
    ping.data.data32[2] = m_window;
    const qint64 asked = m_clock.elapsed();
    QElapsedTimer trip;
    trip.start();
    xcb_send_event(m_conn, 0, m_window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&ping));
    xcb_flush(m_conn);
    bool answered = false;
    while (!answered && !m_stop) {
      xcb_generic_event_t* e = xcb_poll_for_event(m_conn);
      if (!e) {
        // The socket is waited on only once xcb has no queued event left. The 100 ms limit lets
        // the loop notice m_stop when no answer comes.
        pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
        if (poll(&fd, 1, 100) < 0 || xcb_connection_has_error(m_conn)) return;
        continue;
      }
      // Events sent by a client carry the high bit: 161 & 0x7f gives 33, a client message. The
      // serial check below rejects answers to other pings.
      if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        answered = m->data.data32[0] == m_ping && m->data.data32[1] == serial;
      }
      free(e);
    }
    // A ping cut short by m_stop is not recorded.
    if (answered) m_trips.push_back({asked, trip.nsecsElapsed() / 1e6});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
