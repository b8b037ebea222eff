/*
 * Plays the part of another X11 program that owns the clipboard, answering requests at once, late
 * or not at all as its script says. start() sets up the connection, window and atoms on the
 * caller's thread, then hands them to a thread running run(), which serves events until the
 * destructor writes to a pipe. The owner takes the selection either straight away or, with
 * onCopyKey, when a Control key press reaches its window. The list of requested targets is shared
 * between threads under the mutex.
 */
#include "support/ClipboardOwner.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace emberpot::test {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the server's reply. The 0 asks for the atom to be created if it does not exist yet;
// XCB_NONE comes back when there is no reply.
xcb_atom_t intern(xcb_connection_t* c, const QByteArray& name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
  const xcb_atom_t atom = r ? r->atom : XCB_NONE;
  std::free(r);
  return atom;
}

}  // namespace

struct ClipboardOwner::State {
  Script script;
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = XCB_NONE;
  xcb_atom_t clipboard = XCB_NONE;
  xcb_atom_t targets = XCB_NONE;
  QList<std::pair<xcb_atom_t, QByteArray>> formats;
  // A pipe that wakes the thread: run() polls stop[0], the destructor writes to stop[1]. The value
  // -1 marks an end that was never opened and must not be closed.
  int stop[2] = {-1, -1};
  struct Due {
    Clock::time_point at;
    xcb_selection_request_event_t request;
  };
  // Kept in order of arrival. The delay is the same for each request, so the first one is also the
  // first due.
  QList<Due> late;
};

ClipboardOwner::ClipboardOwner() = default;

// The thread uses the pipe and the connection, so it is joined before either is closed. If the
// wake-up byte cannot be written, the join could wait forever, hence the abort. After a failed
// start() there is no thread, but the rest is still released here.
ClipboardOwner::~ClipboardOwner() {
  if (!m_state) return;
  if (m_thread.joinable()) {
    const char byte = 0;
    if (::write(m_state->stop[1], &byte, 1) < 0) std::abort();
    m_thread.join();
  }
  for (int fd : m_state->stop) {
    if (fd >= 0) ::close(fd);
  }
  if (m_state->connection) xcb_disconnect(m_state->connection);
}

QList<QByteArray> ClipboardOwner::asked() const {
  std::lock_guard lock(m_mutex);
  return m_asked;
}

bool ClipboardOwner::start(const QString& display, Script script) {
  m_state = std::make_unique<State>();
  State& s = *m_state;
  s.script = std::move(script);
  s.connection = xcb_connect(display.toLatin1().constData(), nullptr);
  // xcb_connect() does not return null on failure; the error has to be asked for.
  if (xcb_connection_has_error(s.connection)) return false;
  if (::pipe(s.stop) != 0) return false;
  xcb_connection_t* c = s.connection;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  s.clipboard = intern(c, "CLIPBOARD");
  s.targets = intern(c, "TARGETS");
  for (const auto& [name, bytes] : s.script.formats) s.formats.append({intern(c, name), bytes});

  s.window = xcb_generate_id(c);
  // The values must follow the order of the mask bits: override-redirect first, then the events.
  // Override-redirect keeps a window manager from stepping in when the window is mapped.
  const uint32_t values[] = {1, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, s.window, screen->root, 0, 0, 200, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  if (s.script.onCopyKey) {
    xcb_map_window(c, s.window);
    xcb_flush(c);
    // The focus can only go to a window on screen.
    for (;;) {
      xcb_generic_event_t* e = xcb_wait_for_event(c);
      if (!e) return false;
      // The top bit only marks events sent by another client, so it is masked off before
      // comparing.
      const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
      std::free(e);
      if (mapped) break;
    }
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, s.window, XCB_CURRENT_TIME);
  } else {
    xcb_set_selection_owner(c, s.window, s.clipboard, XCB_CURRENT_TIME);
    // Setting an owner has no reply, so the server is asked who owns the selection now.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, s.clipboard), nullptr);
    m_owns = owner && owner->owner == s.window;
    std::free(owner);
    if (!m_owns) return false;
  }
  xcb_flush(c);
  // Started last, so the thread finds the state complete.
  m_thread = std::thread([this] { run(); });
  return true;
}

void ClipboardOwner::run() {
  State& s = *m_state;
  xcb_connection_t* c = s.connection;
  const auto answer = [&](const xcb_selection_request_event_t& request) {
    // Older clients may leave the property empty; by convention the target's atom then names it.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    bool given = false;
    if (request.target == s.targets) {
      // The list of targets includes TARGETS itself, so two formats give three atoms.
      QList<xcb_atom_t> atoms{s.targets};
      for (const auto& [atom, bytes] : s.formats) atoms.append(atom);
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                          uint32_t(atoms.size()), atoms.constData());
      given = true;
    } else {
      for (const auto& [atom, bytes] : s.formats) {
        if (atom != request.target) continue;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, atom, 8,
                            uint32_t(bytes.size()), bytes.constData());
        given = true;
      }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    // The property is filled before this notice goes out, since the requestor reads it on arrival.
    // XCB_NONE tells it that the target was refused.
    notify.property = given ? property : XCB_NONE;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
    ++m_answered;
  };

  // Stays true after the first request left waiting, so whenKeptWaiting runs at most once. It runs
  // on this thread, after the mutex is released.
  bool keptWaiting = false;
  const auto handle = [&](xcb_generic_event_t* e) {
    switch (e->response_type & 0x7f) {
      case XCB_KEY_PRESS: {
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(e);
        // Any key press with Control held counts as the copy key, as long as the selection is not
        // already owned.
        if (s.script.onCopyKey && (key->state & XCB_MOD_MASK_CONTROL) && !m_owns) {
          xcb_set_selection_owner(c, s.window, s.clipboard, key->time);
          xcb_flush(c);
          m_owns = true;
        }
        break;
      }
      case XCB_SELECTION_CLEAR:
        m_owns = false;
        break;
      case XCB_SELECTION_REQUEST: {
        // Copied, because the event is freed below while a late answer still needs the request.
        const auto request = *reinterpret_cast<const xcb_selection_request_event_t*>(e);
        {
          std::lock_guard lock(m_mutex);
          xcb_get_atom_name_reply_t* name =
              xcb_get_atom_name_reply(c, xcb_get_atom_name(c, request.target), nullptr);
          m_asked.append(
              name ? QByteArray(xcb_get_atom_name_name(name), xcb_get_atom_name_name_length(name))
                   : QByteArray());
          std::free(name);
        }
        ++m_requests;
        // With targetsOnly, a request for TARGETS is answered now, while one for a format is
        // recorded and then left without an answer.
        const bool now = s.script.answers == Answers::everything ||
                         (s.script.answers == Answers::targetsOnly && request.target == s.targets);
        if (now) {
          answer(request);
          break;
        }
        if (s.script.answers == Answers::late)
          s.late.append({Clock::now() + s.script.delay, request});
        if (!keptWaiting && s.script.whenKeptWaiting) s.script.whenKeptWaiting();
        keptWaiting = true;
        break;
      }
      default:
        break;
    }
    std::free(e);
  };
  for (;;) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) handle(e);
    while (!s.late.isEmpty() && s.late.first().at <= Clock::now())
      answer(s.late.takeFirst().request);
    xcb_flush(c);
    if (xcb_connection_has_error(c)) return;
    // Replies and flushes read what the server sent meanwhile into the connection's queue,
    // where poll() does not see it: a requestor would wait on an event already here.
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(c)) {
      handle(queued);
      continue;
    }
    int timeout = -1;
    if (!s.late.isEmpty()) {
      // Rounded up: 0.4 ms left gives 1, where cutting it to 0 would make the loop spin until the
      // answer is due.
      timeout = int(
          std::chrono::ceil<std::chrono::milliseconds>(s.late.first().at - Clock::now()).count());
      // A moment already past gives a negative number, which poll() would take as waiting without
      // limit.
      timeout = std::max(timeout, 0);
    }
    pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {s.stop[0], POLLIN, 0}};
    poll(fds, 2, timeout);
    // The byte itself is never read; the pipe being readable is enough to stop. Late requests
    // still queued then go unanswered.
    if (fds[1].revents) return;
  }
}

}  // namespace emberpot::test
