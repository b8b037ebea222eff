#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace emberpot::test {

// A program holding the CLIPBOARD as toolkits do with rich content: each target answers with a
// type and unit size of its own (TEXT as COMPOUND_TEXT, STRING in Latin-1, 16- and 32-bit
// data), large ones in increments, and answers already asked for are finished after it has lost
// the clipboard. Targets marked `never` are listed but not answered. On an X connection and a
// thread of its own; it owns the clipboard from start().
class TypedClipboardOwner {
 public:
  struct Format {
    QByteArray target;
    QByteArray type;
    int format = 8;
    QByteArray bytes;
    bool never = false;
  };
  // Increments are at most this large.
  static constexpr int kIncrement = 64 * 1024;

  TypedClipboardOwner();
  ~TypedClipboardOwner();
  TypedClipboardOwner(const TypedClipboardOwner&) = delete;
  TypedClipboardOwner& operator=(const TypedClipboardOwner&) = delete;

  bool start(const QString& display, QList<Format> formats);
  bool owns() const { return m_owns; }
  // Transfers in increments it has finished.
  int incrementalDone() const { return m_incrementalDone; }

 private:
  struct State;
  void run();

  std::unique_ptr<State> m_state;
  std::thread m_thread;
  std::atomic<bool> m_owns{false};
  std::atomic<int> m_incrementalDone{0};
};

}  // namespace emberpot::test
