#pragma once

#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <vector>

struct xcb_connection_t;

// Asks a program's main thread over X11 whether it is there: a _NET_WM_PING to one of its
// windows, which Qt answers from the thread that runs its event loop and nowhere else (unlike
// a D-Bus call, which waits for the bus thread too). One question after another, on a thread
// of its own, until stopped.
class WindowPing {
 public:
  struct Trip {
    qint64 askedMs;  // on the clock given to start()
    double ms;
  };

  // Finds a top-level window of process `pid` that takes pings; false when there is none.
  bool attach(qint64 pid);
  // Times are counted on `clock`.
  void start(const QElapsedTimer& clock);
  // Stops and returns every answer.
  std::vector<Trip> stop();
  ~WindowPing();

 private:
  void run();

  xcb_connection_t* m_conn = nullptr;
  quint32 m_window = 0;
  quint32 m_root = 0;
  quint32 m_protocols = 0;
  quint32 m_ping = 0;
  QElapsedTimer m_clock;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::vector<Trip> m_trips;
};
