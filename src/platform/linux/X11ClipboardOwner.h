#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ClipboardReader.h"
#include "platform/linux/UnixFd.h"

namespace emberpot {

// A copy of the CLIPBOARD, taken from its owner while it still has it and offered again under a
// window of our own once another program has had the clipboard in between: every target the
// owner offered, with its type, unit size and bytes. Its owner is asked for everything at once
// and may lose the clipboard right after: it still answers what it was asked, and those answers
// are taken in the background, so the clipboard is ours again before they are all in. A request
// for one still on its way waits for it. The copy is read and served on threads and X
// connections of its own. Main thread only.
class X11ClipboardOwner {
 public:
  using Asked = std::function<void(ClipboardContents::Outcome)>;

  // The owner's list of targets comes within `askBound` (the Delete waits for that much); the
  // answers for giving back keep coming until `saveBound`, while nothing waits for them but a
  // paste of one still on its way. An image owner encodes a large picture anew for each target,
  // and sends the large ones only once it has encoded them all: for a 4000 x 3000 photo a GTK
  // program takes about 2.5 s for its 14 targets, a Qt one about 7 s for its 19.
  static constexpr std::chrono::milliseconds kSaveBound{10000};

  X11ClipboardOwner(QByteArray display, std::chrono::milliseconds askBound,
                    std::chrono::milliseconds saveBound = kSaveBound);
  // Stops at once; a clipboard still ours is left without an owner.
  ~X11ClipboardOwner();
  X11ClipboardOwner(const X11ClipboardOwner&) = delete;
  X11ClipboardOwner& operator=(const X11ClipboardOwner&) = delete;

  // Asks the owner for everything; `asked` is called once, on the main thread, when the owner
  // may lose the clipboard (complete), or when nothing could be asked (noOwner, noAnswer,
  // failed). Never once `context` is gone.
  void save(QObject* context, Asked asked);
  // Takes the clipboard and serves what has been and is still being saved. With nothing saved
  // and nothing to come, it is left without an owner instead, so that what another program
  // put there in between does not stay. `given` is called on the main thread once that is done
  // (or could not be); never once `context` is gone.
  void give(QObject* context, std::function<void()> given);
  // Nothing left to do: the clipboard is no longer ours (or never was) and nothing is on its way.
  bool finished() const { return m_finished; }

 private:
  class Store;
  class Server;

  QByteArray m_display;
  std::chrono::milliseconds m_askBound;
  std::chrono::milliseconds m_saveBound;
  UnixFd m_cancel;  // readable once this goes
  std::shared_ptr<Store> m_store;
  QObject m_answers;  // where the save hands `asked` to the main thread
  QPointer<QObject> m_context;
  Asked m_asked;
  QPointer<QObject> m_givenContext;
  std::function<void()> m_given;
  std::thread m_saving;
  std::thread m_serving;
  std::atomic<bool> m_finished{false};
};

}  // namespace emberpot
