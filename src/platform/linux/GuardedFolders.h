#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace emberpot {

// The folders that must never go to the Bin, and why: the root, the home folder, the Bin and
// anything in it (a volume's trash folder too), the XDG base folders, and whatever holds one of
// them. They are looked up on the real file system, where a link may lead to one of them.
class GuardedFolders {
 public:
  GuardedFolders();
  ~GuardedFolders();

  // A run of the Bin begins or ends; runs nest. True for the outermost one.
  bool beginRun();
  bool endRun();

  // Why the item whose location, with the folders leading to it resolved, is `item` must stay.
  std::optional<QString> refusalOf(const QByteArray& item);

  // `path` with the folders leading to it resolved and the last component kept as it is, or as
  // written when its folder cannot be resolved.
  static QByteArray resolvedLocation(const QByteArray& path);

 private:
  struct Guarded;
  std::shared_ptr<const Guarded> guarded();

  std::mutex m_mutex;
  std::shared_ptr<const Guarded> m_guarded;
  int m_runDepth = 0;
  bool m_runFresh = false;  // whether m_guarded was checked since the run began
};

}  // namespace emberpot
