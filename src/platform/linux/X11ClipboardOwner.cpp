#include "platform/linux/X11ClipboardOwner.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <QList>
#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/linux/X11ClipboardFetch.h"
#include "platform/linux/X11Selection.h"
#include "platform/linux/XcbReply.h"

namespace emberpot {

namespace {

using Clock = std::chrono::steady_clock;
using Item = X11ClipboardFetch::Item;

// A requestor that takes no increment for this long has gone away or hung.
constexpr std::chrono::seconds kIncrementStall{5};
// Larger increments mean fewer round trips; no requestor needs them larger than this.
constexpr uint32_t kMaxIncrementBytes = 1u << 20;

void signal(int fd) {
  const uint64_t one = 1;
  if (fd >= 0 && ::write(fd, &one, sizeof one) < 0) {
    // The reader polls with a timeout where it matters; a lost wake-up only delays it.
  }
}

}  // namespace

// What has been saved so far, shared by the thread that saves and the one that serves; the
// server is woken whenever it changes.
class X11ClipboardOwner::Store {
 public:
  enum class State { coming, saved, refused };
  struct Entry {
    xcb_atom_t target = XCB_NONE;
    State state = State::coming;
    Item item;
  };

  Store() : m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

  int wakeFd() const { return m_wake.get(); }
  void drain() const {
    uint64_t count = 0;
    if (::read(m_wake.get(), &count, sizeof count) < 0) {
      // Nothing was pending.
    }
  }

  void expect(const QList<xcb_atom_t>& targets) {
    {
      std::lock_guard lock(m_mutex);
      for (xcb_atom_t target : targets) m_entries.append(Entry{target, State::coming, {}});
    }
    signal(m_wake.get());
  }
  void put(xcb_atom_t target, std::optional<Item> item) {
    {
      std::lock_guard lock(m_mutex);
      for (Entry& e : m_entries) {
        if (e.target != target || e.state != State::coming) continue;
        e.state = item ? State::saved : State::refused;
        if (item) e.item = std::move(*item);
      }
    }
    signal(m_wake.get());
  }
  // Nothing more comes: what has not come is not there.
  void end() {
    {
      std::lock_guard lock(m_mutex);
      m_ended = true;
      for (Entry& e : m_entries) {
        if (e.state == State::coming) e.state = State::refused;
      }
    }
    signal(m_wake.get());
  }

  QList<Entry> entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
  }
  bool ended() const {
    std::lock_guard lock(m_mutex);
    return m_ended;
  }

 private:
  mutable std::mutex m_mutex;
  QList<Entry> m_entries;
  bool m_ended = false;
  UnixFd m_wake;
};

// Owns the clipboard on a connection and a window of its own and answers every request from
// the store, as the ICCCM has an owner do: TARGETS, TIMESTAMP, MULTIPLE, and increments for
// data larger than the server takes in one request.
class X11ClipboardOwner::Server {
 public:
  Server(const QByteArray& display, Store& store, int cancelFd)
      : m_display(display), m_store(store), m_cancelFd(cancelFd) {}
  ~Server() {
    if (m_connection) xcb_disconnect(m_connection);
  }

  // `taken` once the clipboard is ours, or left without an owner, or could not be either.
  void run(const std::function<void()>& taken);

 private:
  using Entry = Store::Entry;
  using State = Store::State;
  enum class Answer { given, refused, later };
  struct Outgoing {
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    Item item;
    qsizetype sent = 0;
    Clock::time_point last;
  };

  bool connect();
  std::optional<xcb_timestamp_t> serverTime();
  void take();
  void handle(const xcb_generic_event_t& event);
  void request(const xcb_selection_request_event_t& request);
  Answer answer(const xcb_selection_request_event_t& request, xcb_atom_t property);
  Answer convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
  Answer multiple(xcb_window_t requestor, xcb_atom_t property);
  void give(xcb_window_t requestor, xcb_atom_t property, const Item& item);
  void nextIncrement(xcb_window_t requestor, xcb_atom_t property);
  void drop(xcb_window_t requestor);
  void watch(xcb_window_t requestor, bool on);
  void notify(const xcb_selection_request_event_t& request, xcb_atom_t property);
  void changed();
  const Entry* find(xcb_atom_t target) const;

  QByteArray m_display;
  Store& m_store;
  int m_cancelFd;
  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_window = XCB_NONE;
  xcb_atom_t m_clipboard = XCB_NONE, m_targets = XCB_NONE, m_timestamp = XCB_NONE,
             m_multiple = XCB_NONE, m_incr = XCB_NONE, m_atomPair = XCB_NONE;
  xcb_timestamp_t m_time = XCB_CURRENT_TIME;
  uint32_t m_increment = 0;
  bool m_owns = false;
  QList<Entry> m_entries;
  QList<xcb_selection_request_event_t> m_later;
  QList<Outgoing> m_outgoing;
};

bool X11ClipboardOwner::Server::connect() {
  if (m_display.isEmpty()) return false;
  int screenNumber = 0;
  m_connection = xcb_connect(m_display.constData(), &screenNumber);
  if (xcb_connection_has_error(m_connection)) return false;
  const xcb_screen_t* const screen = X11Selection::screen(m_connection, screenNumber);
  if (!screen) return false;

  const char* const names[] = {"CLIPBOARD", "TARGETS", "TIMESTAMP",
                               "MULTIPLE",  "INCR",    "ATOM_PAIR"};
  xcb_atom_t atoms[std::size(names)] = {};
  if (!X11Selection::atoms(m_connection, names, atoms)) return false;
  m_clipboard = atoms[0];
  m_targets = atoms[1];
  m_timestamp = atoms[2];
  m_multiple = atoms[3];
  m_incr = atoms[4];
  m_atomPair = atoms[5];
  // The property request's own header and the ChangeProperty fields come off the maximum.
  const uint64_t most = uint64_t(xcb_get_maximum_request_length(m_connection)) * 4;
  m_increment = uint32_t(std::min<uint64_t>(kMaxIncrementBytes, most > 64 ? most - 64 : 0)) & ~3u;
  if (m_increment == 0) return false;

  m_window = xcb_generate_id(m_connection);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  return !xcb_connection_has_error(m_connection);
}

// The ICCCM wants a real time for taking a selection: the server stamps a change of nothing.
std::optional<xcb_timestamp_t> X11ClipboardOwner::Server::serverTime() {
  xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME,
                      XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(m_connection);
  while (xcb_generic_event_t* raw = xcb_wait_for_event(m_connection)) {
    const XcbReply<xcb_generic_event_t> event = xcbReply(raw);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (p->window == m_window && p->atom == XCB_ATOM_WM_NAME) return p->time;
  }
  return std::nullopt;
}

void X11ClipboardOwner::Server::take() {
  m_entries = m_store.entries();
  const bool something = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                     [](const Entry& e) { return e.state != State::refused; });
  xcb_set_selection_owner(m_connection, something ? m_window : XCB_NONE, m_clipboard, m_time);
  // The answer also says the server has done it before anyone is told.
  const XcbReply<xcb_get_selection_owner_reply_t> owner = xcbReply(xcb_get_selection_owner_reply(
      m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
  m_owns = something && owner && owner->owner == m_window;
}

void X11ClipboardOwner::Server::run(const std::function<void()>& taken) {
  if (!connect()) return taken();
  const std::optional<xcb_timestamp_t> time = serverTime();
  if (!time) return taken();
  m_time = *time;
  take();
  xcb_flush(m_connection);
  taken();

  while (m_owns || !m_later.isEmpty() || !m_outgoing.isEmpty()) {
    while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) handle(*xcbReply(raw));
    const Clock::time_point now = Clock::now();
    for (qsizetype i = m_outgoing.size() - 1; i >= 0; --i) {
      if (now - m_outgoing[i].last < kIncrementStall) continue;
      const xcb_window_t requestor = m_outgoing[i].requestor;
      m_outgoing.removeAt(i);
      watch(requestor, false);
    }
    xcb_flush(m_connection);
    if (xcb_connection_has_error(m_connection)) return;
    // Writing also reads what the server has sent meanwhile: those events are in the
    // connection's queue, where poll() does not see them, and a requestor waits for the answer.
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(m_connection)) {
      handle(*xcbReply(queued));
      continue;
    }
    if (!m_owns && m_later.isEmpty() && m_outgoing.isEmpty()) {
      // The last answers must reach the server before the connection closes: it drops what a
      // client that went away had still queued.
      free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
      break;
    }

    int timeout = -1;
    for (const Outgoing& o : m_outgoing) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(o.last + kIncrementStall - now).count();
      timeout = timeout < 0 ? int(left) : std::min(timeout, int(left));
    }
    pollfd fds[3] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0},
                     {m_store.wakeFd(), POLLIN, 0},
                     {m_cancelFd, POLLIN, 0}};
    const int ready = poll(fds, 3, timeout < 0 ? -1 : std::max(timeout, 0));
    if (ready < 0 && errno != EINTR) return;
    if (fds[2].revents) return;
    if (fds[1].revents) {
      m_store.drain();
      changed();
    }
  }
}

void X11ClipboardOwner::Server::handle(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7f) {
    case 0: {
      // A requestor that went away mid-transfer.
      const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
      if (error.error_code == XCB_WINDOW) drop(error.resource_id);
      break;
    }
    case XCB_SELECTION_REQUEST:
      request(reinterpret_cast<const xcb_selection_request_event_t&>(event));
      break;
    case XCB_SELECTION_CLEAR: {
      const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
      // What was asked before goes on; nothing new comes.
      if (clear.selection == m_clipboard && clear.owner == m_window) m_owns = false;
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      if (p.state == XCB_PROPERTY_DELETE) nextIncrement(p.window, p.atom);
      break;
    }
    default:
      break;
  }
}

// More has been saved, or the save has ended: requests that waited for it are answered.
void X11ClipboardOwner::Server::changed() {
  m_entries = m_store.entries();
  const QList<xcb_selection_request_event_t> waiting = std::exchange(m_later, {});
  for (const xcb_selection_request_event_t& r : waiting) request(r);
  const bool something = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                     [](const Entry& e) { return e.state != State::refused; });
  if (m_owns && !something) {
    // Nothing of the user's came: neither that nor the copied files stay on the clipboard.
    xcb_set_selection_owner(m_connection, XCB_NONE, m_clipboard, m_time);
    m_owns = false;
  }
}

const X11ClipboardOwner::Store::Entry* X11ClipboardOwner::Server::find(xcb_atom_t target) const {
  for (const Entry& e : m_entries) {
    if (e.target == target) return &e;
  }
  return nullptr;
}

void X11ClipboardOwner::Server::request(const xcb_selection_request_event_t& r) {
  // A requestor of before the ICCCM names no property: the target's name serves as one.
  const xcb_atom_t property = r.property == XCB_NONE ? r.target : r.property;
  Answer a = Answer::refused;
  // Requests from before the clipboard was ours are not ours to answer.
  if (r.selection == m_clipboard && (r.time == XCB_CURRENT_TIME || r.time >= m_time))
    a = answer(r, property);
  if (a == Answer::later) {
    m_later.append(r);
    return;
  }
  notify(r, a == Answer::given ? property : XCB_NONE);
}

X11ClipboardOwner::Server::Answer X11ClipboardOwner::Server::answer(
    const xcb_selection_request_event_t& r, xcb_atom_t property) {
  if (r.target == m_multiple) {
    if (r.property == XCB_NONE) return Answer::refused;
    return multiple(r.requestor, property);
  }
  return convert(r.requestor, r.target, property);
}

X11ClipboardOwner::Server::Answer X11ClipboardOwner::Server::convert(xcb_window_t requestor,
                                                                     xcb_atom_t target,
                                                                     xcb_atom_t property) {
  if (target == m_targets) {
    QList<xcb_atom_t> atoms{m_targets, m_timestamp, m_multiple};
    for (const Entry& e : m_entries) {
      if (e.state != State::refused) atoms.append(e.target);
    }
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
    return Answer::given;
  }
  if (target == m_timestamp) {
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER,
                        32, 1, &m_time);
    return Answer::given;
  }
  const Entry* entry = find(target);
  if (!entry || entry->state == State::refused) return Answer::refused;
  if (entry->state == State::coming) return Answer::later;
  give(requestor, property, entry->item);
  return Answer::given;
}

// A list of (target, property) pairs in the requestor's property; the pairs that could not be
// converted get None for their property.
X11ClipboardOwner::Server::Answer X11ClipboardOwner::Server::multiple(xcb_window_t requestor,
                                                                      xcb_atom_t property) {
  const XcbReply<xcb_get_property_reply_t> list =
      xcbReply(xcb_get_property_reply(m_connection,
                                      xcb_get_property(m_connection, 0, requestor, property,
                                                       XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16),
                                      nullptr));
  if (!list || list->format != 32) return Answer::refused;
  const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
  QList<xcb_atom_t> pairs(values, values + xcb_get_property_value_length(list.get()) / 4);
  pairs.resize(pairs.size() & ~qsizetype(1));
  // All at once or not yet: a pair still on its way holds the whole request.
  for (qsizetype i = 0; i < pairs.size(); i += 2) {
    const Entry* entry = find(pairs[i]);
    if (entry && entry->state == State::coming) return Answer::later;
  }
  for (qsizetype i = 0; i < pairs.size(); i += 2) {
    if (pairs[i] == m_multiple || pairs[i + 1] == XCB_NONE ||
        convert(requestor, pairs[i], pairs[i + 1]) != Answer::given)
      pairs[i + 1] = XCB_NONE;
  }
  xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, m_atomPair, 32,
                      uint32_t(pairs.size()), pairs.constData());
  return Answer::given;
}

void X11ClipboardOwner::Server::give(xcb_window_t requestor, xcb_atom_t property,
                                     const Item& item) {
  const int unit = std::max(1, item.format / 8);
  if (item.bytes.size() <= qsizetype(m_increment)) {
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, item.type,
                        item.format, uint32_t(item.bytes.size() / unit), item.bytes.constData());
    return;
  }
  // Too large for one request: the requestor deletes the property for each next increment.
  watch(requestor, true);
  const uint32_t size = uint32_t(std::min<qsizetype>(item.bytes.size(), UINT32_MAX));
  xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, m_incr, 32, 1,
                      &size);
  m_outgoing.append(Outgoing{requestor, property, item, 0, Clock::now()});
}

void X11ClipboardOwner::Server::nextIncrement(xcb_window_t requestor, xcb_atom_t property) {
  for (qsizetype i = 0; i < m_outgoing.size(); ++i) {
    Outgoing& o = m_outgoing[i];
    if (o.requestor != requestor || o.property != property) continue;
    const int unit = std::max(1, o.item.format / 8);
    // The empty increment after the last one ends the transfer.
    const qsizetype length = std::min<qsizetype>(o.item.bytes.size() - o.sent, m_increment);
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, o.item.type,
                        o.item.format, uint32_t(length / unit), o.item.bytes.constData() + o.sent);
    if (length == 0) {
      m_outgoing.removeAt(i);
      watch(requestor, false);
    } else {
      o.sent += length;
      o.last = Clock::now();
    }
    return;
  }
}

void X11ClipboardOwner::Server::drop(xcb_window_t requestor) {
  m_outgoing.removeIf([requestor](const Outgoing& o) { return o.requestor == requestor; });
  m_later.removeIf(
      [requestor](const xcb_selection_request_event_t& r) { return r.requestor == requestor; });
}

// Property changes on a requestor's window are what pace increments; the window stays watched
// while any transfer to it runs.
void X11ClipboardOwner::Server::watch(xcb_window_t requestor, bool on) {
  if (!on && std::any_of(m_outgoing.cbegin(), m_outgoing.cend(),
                         [requestor](const Outgoing& o) { return o.requestor == requestor; }))
    return;
  const uint32_t events = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
  xcb_change_window_attributes(m_connection, requestor, XCB_CW_EVENT_MASK, &events);
}

void X11ClipboardOwner::Server::notify(const xcb_selection_request_event_t& r,
                                       xcb_atom_t property) {
  xcb_selection_notify_event_t n{};
  n.response_type = XCB_SELECTION_NOTIFY;
  n.time = r.time;
  n.requestor = r.requestor;
  n.selection = r.selection;
  n.target = r.target;
  n.property = property;
  xcb_send_event(m_connection, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&n));
}

X11ClipboardOwner::X11ClipboardOwner(QByteArray display, std::chrono::milliseconds askBound,
                                     std::chrono::milliseconds saveBound)
    : m_display(std::move(display)),
      m_askBound(askBound),
      m_saveBound(saveBound),
      m_cancel(eventfd(0, EFD_CLOEXEC)),
      m_store(std::make_shared<Store>()) {}

X11ClipboardOwner::~X11ClipboardOwner() {
  signal(m_cancel.get());
  if (m_saving.joinable()) m_saving.join();
  if (m_serving.joinable()) m_serving.join();
}

void X11ClipboardOwner::save(QObject* context, Asked asked) {
  if (m_saving.joinable()) return;
  m_context = context;
  m_asked = std::move(asked);
  const Clock::time_point start = Clock::now();
  // The thread touches nothing of the main thread's but the object its answer is posted to and
  // the store, which outlive it (the destructor joins it).
  m_saving = std::thread([this, start] {
    X11ClipboardFetch fetch(m_display, start + m_askBound, m_cancel.get());
    fetch.save(
        start + m_saveBound,
        [this](ClipboardContents::Outcome outcome, const QList<xcb_atom_t>& targets,
               xcb_timestamp_t listed) {
          m_store->expect(targets);
          if (outcome != ClipboardContents::Outcome::complete) m_store->end();
          QMetaObject::invokeMethod(
              &m_answers,
              [this, outcome, listed] {
                m_listed = listed;
                if (m_context && m_asked) m_asked(outcome);
              },
              Qt::QueuedConnection);
        },
        [this](xcb_atom_t target, std::optional<Item> item) {
          m_store->put(target, std::move(item));
        });
    m_store->end();
  });
}

void X11ClipboardOwner::give(QObject* context, std::function<void()> given) {
  if (m_serving.joinable()) return;
  m_givenContext = context;
  m_given = std::move(given);
  m_serving = std::thread([this] {
    Server(m_display, *m_store, m_cancel.get()).run([this] {
      QMetaObject::invokeMethod(
          &m_answers,
          [this] {
            if (m_givenContext && m_given) m_given();
          },
          Qt::QueuedConnection);
    });
    m_finished = true;
  });
}

}  // namespace emberpot
