#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace emberpot::test {

// Another program holding the CLIPBOARD of a display, playing the part the test gives it: on
// an X connection and a thread of its own, it answers the requests of the program under test
// fully, only with its list of formats, late, or never. It owns the clipboard from start(), or
// from the first Ctrl+C that reaches its window, which then has the keyboard focus (as a file
// manager's does).
class ClipboardOwner {
 public:
  enum class Answers { everything, targetsOnly, never, late };
  struct Script {
    QList<std::pair<QByteArray, QByteArray>> formats;  // target name, bytes
    Answers answers = Answers::everything;
    std::chrono::milliseconds delay{0};  // for late answers
    bool onCopyKey = false;
    // Called on the owner's thread when it first leaves a request waiting.
    std::function<void()> whenKeptWaiting = {};
  };

  ClipboardOwner();
  ~ClipboardOwner();
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  // False when the display does not take it.
  bool start(const QString& display, Script script);

  // Requests it was sent, and answers it gave, so far.
  int requests() const { return m_requests; }
  int answered() const { return m_answered; }
  QList<QByteArray> asked() const;
  // It has taken the clipboard and no other program has taken it since.
  bool owns() const { return m_owns; }

 private:
  struct State;
  void run();

  std::unique_ptr<State> m_state;
  std::thread m_thread;
  std::atomic<int> m_requests{0};
  std::atomic<int> m_answered{0};
  std::atomic<bool> m_owns{false};
  mutable std::mutex m_mutex;
  QList<QByteArray> m_asked;
};

}  // namespace emberpot::test
