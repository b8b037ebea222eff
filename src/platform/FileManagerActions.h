#pragma once

#include <QStringList>

namespace emberpot {

// "Feed to Emberpot" in the user's own file-manager settings (Thunar's custom actions, Nautilus's
// scripts), as `--install-file-manager-actions` adds it, and the keys that run it there.
class FileManagerActions {
 public:
  virtual ~FileManagerActions() = default;
  // Whether at least one file manager of this user offers the action.
  virtual bool installed() const = 0;
  // Adds the action; what could not be done, one sentence each (empty when all went well).
  virtual QStringList install() = 0;
  // Whether a file manager gives the action a key.
  virtual bool keysBound() const = 0;
  // Gives the added actions a key where the file manager leaves one free, or takes our keys
  // away again; what could not be done, as install() says it.
  virtual QStringList bindKeys() = 0;
  virtual QStringList unbindKeys() = 0;
};

}  // namespace emberpot
