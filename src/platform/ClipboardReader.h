#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QObject;

namespace emberpot {

// What the clipboard's owner gave for one read.
struct ClipboardContents {
  enum class Outcome {
    complete,  // every format asked for that the owner offers, as it gave them
    noOwner,   // nothing is on the clipboard
    noAnswer,  // the owner did not answer in time; `formats` holds what it gave before
    failed,    // there is no clipboard to ask (no display), or the display went away
  };

  Outcome outcome = Outcome::failed;
  // The owner's formats by their X11 target names ("text/uri-list", "UTF8_STRING"), in the
  // order they were asked for; one the owner refused is left out.
  QList<std::pair<QString, QByteArray>> formats;
  // With `failed`: the clipboard is there, but the program this reader asks it through is not
  // installed (something the user can change).
  bool toolMissing = false;

  bool has(const QString& format) const;
  QByteArray data(const QString& format) const;
};

// Reads the clipboard without waiting for its owner: the owner is another program, which may
// answer late or never.
class ClipboardReader {
 public:
  using Done = std::function<void(const ClipboardContents&)>;

  virtual ~ClipboardReader() = default;

  // Asks the owner for `formats` (every format it offers that holds content, when empty).
  // `done` is called once, on the main thread, after read() has returned and within the
  // reader's bound; never once `context` is gone. Reads may overlap.
  virtual void read(const QStringList& formats, QObject* context, Done done) = 0;
};

inline bool ClipboardContents::has(const QString& format) const {
  for (const auto& [name, bytes] : formats) {
    if (name == format) return true;
  }
  return false;
}

inline QByteArray ClipboardContents::data(const QString& format) const {
  for (const auto& [name, bytes] : formats) {
    if (name == format) return bytes;
  }
  return {};
}

}  // namespace emberpot
