#include "platform/linux/WaylandClipboardAccess.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <QMetaObject>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace emberpot {

namespace {

// The wire protocol: each message is the object's id, then its size in bytes (header included)
// in the high half of a word and the opcode in the low half, then 32-bit arguments in the host's
// byte order.
constexpr quint32 kDisplay = 1;   // wl_display, there from the start
constexpr quint32 kRegistry = 2;  // the ids the client chooses for its new objects
constexpr quint32 kCallback = 3;
constexpr quint32 kSync = 0;         // wl_display.sync(new_id callback)
constexpr quint32 kGetRegistry = 1;  // wl_display.get_registry(new_id registry)
constexpr quint32 kError = 0;        // wl_display.error(object, code, message)
constexpr quint32 kGlobal = 0;       // wl_registry.global(name, interface, version)
constexpr quint32 kDone = 0;         // wl_callback.done(data)
constexpr int kHeader = 8;

quint32 word(const char* at) {
  quint32 value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void append(QByteArray& out, quint32 value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void request(QByteArray& out, quint32 opcode, quint32 newId) {
  append(out, kDisplay);
  append(out, (quint32(kHeader + 4) << 16) | opcode);
  append(out, newId);
}

}  // namespace

WaylandClipboardAccess::WaylandClipboardAccess(const QByteArray& socketPath, Done done,
                                               QObject* parent)
    : QObject(parent), m_done(std::move(done)) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.isEmpty() || size_t(socketPath.size()) >= sizeof address.sun_path) {
    finish(Answer::unreachable);
    return;
  }
  std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
  m_socket = UnixFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // A local socket connects at once or not at all: EAGAIN means its queue is full, and a
  // compositor that far behind would not answer in time anyway.
  if (!m_socket ||
      ::connect(m_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    finish(Answer::unreachable);
    return;
  }
  QByteArray out;
  request(out, kGetRegistry, kRegistry);
  request(out, kSync, kCallback);
  // 24 bytes into an empty socket buffer go whole.
  if (::send(m_socket.get(), out.constData(), size_t(out.size()), MSG_NOSIGNAL) != out.size()) {
    finish(Answer::unreachable);
    return;
  }
  m_notifier = new QSocketNotifier(m_socket.get(), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &WaylandClipboardAccess::readable);
}

WaylandClipboardAccess::~WaylandClipboardAccess() = default;

void WaylandClipboardAccess::readable() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::recv(m_socket.get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      m_received.append(buffer, got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Closed (or broken) before the sync came back.
    if (!parse()) return finish(Answer::unreachable);
    if (!m_finished) finish(Answer::unreachable);
    return;
  }
  if (!parse()) finish(Answer::unreachable);
}

bool WaylandClipboardAccess::parse() {
  int at = 0;
  while (!m_finished && m_received.size() - at >= kHeader) {
    const char* message = m_received.constData() + at;
    const quint32 sender = word(message);
    const quint32 size = word(message + 4) >> 16;
    const quint32 opcode = word(message + 4) & 0xffff;
    if (size < kHeader || size % 4 != 0) return false;
    if (quint32(m_received.size() - at) < size) break;
    const char* args = message + kHeader;
    const quint32 argBytes = size - kHeader;
    if (sender == kRegistry && opcode == kGlobal) {
      // name, then the interface as a length (its NUL counted) and the padded bytes.
      if (argBytes < 8) return false;
      const quint32 length = word(args + 4);
      if (length == 0 || length > argBytes - 8) return false;
      const QByteArray interface(args + 8, int(length) - 1);
      if (interface == kDataControl) m_dataControl = true;
    } else if (sender == kCallback && opcode == kDone) {
      finish(m_dataControl ? Answer::allowed : Answer::refused);
    } else if (sender == kDisplay && opcode == kError) {
      finish(Answer::unreachable);
    }
    at += int(size);
  }
  m_received.remove(0, at);
  return true;
}

void WaylandClipboardAccess::finish(Answer answer) {
  if (m_finished) return;
  m_finished = true;
  if (m_notifier) m_notifier->setEnabled(false);
  m_socket.reset();
  // Never from inside the constructor: the caller has not got the object yet.
  QMetaObject::invokeMethod(
      this,
      [this, answer] {
        if (m_done) m_done(answer);
      },
      Qt::QueuedConnection);
}

}  // namespace emberpot
