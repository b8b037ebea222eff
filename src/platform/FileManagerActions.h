#pragma once

#include <QStringList>

namespace emberpot {

// "Feed to Emberpot" in the user's own file-manager settings (Thunar's custom actions, Nautilus's
// scripts), as `--install-file-manager-actions` adds it.
class FileManagerActions {
 public:
  virtual ~FileManagerActions() = default;
  // Whether at least one file manager of this user offers the action.
  virtual bool installed() const = 0;
  // Adds the action; what could not be done, one sentence each (empty when all went well).
  virtual QStringList install() = 0;
};

}  // namespace emberpot
