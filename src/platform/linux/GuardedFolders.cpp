#include "platform/linux/GuardedFolders.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <algorithm>

#include "common/FileUrl.h"
#include "platform/linux/BinVolumes.h"
#include "platform/linux/TrashFolders.h"
#include "platform/linux/XdgDirs.h"

namespace emberpot {
namespace {

// A location that must not go, in both of its forms: as reached (its own last component
// unresolved) and, when it exists, fully resolved.
struct Place {
  QByteArray near;
  QByteArray real;

  bool is(const QByteArray& item) const {
    return item == near || (!real.isEmpty() && item == real);
  }
  bool isHeldBy(const QByteArray& item) const {
    return (item != near && isInside(near, item)) ||
           (!real.isEmpty() && item != real && isInside(real, item));
  }
};

Place placeOf(const QByteArray& path) {
  return {GuardedFolders::resolvedLocation(path), realPath(path).value_or(QByteArray())};
}

// What an entry below a trash folder is, from its path components below that folder.
QString binPart(const QList<QByteArray>& below) {
  if (below.isEmpty() || (below.size() == 1 && below.first().isEmpty())) {
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is the Bin itself");
  }
  if (below.size() > 1 && below.first() == "files") {
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is already in the Bin");
  }
  return QCoreApplication::translate("emberpot::FreedesktopBin", "it belongs to the Bin");
}

struct BaseFolder {
  Place place;
  QString reason;
};

// The XDG base folders, under their usual names and at the locations the environment gives,
// with the reason each must stay.
QList<QPair<QByteArray, QString>> baseFolders(const QByteArray& home) {
  const QString settings =
      QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the settings of your apps");
  const QString data =
      QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the data of your apps");
  const QString caches =
      QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the caches of your apps");
  QList<QPair<QByteArray, QString>> folders;
  if (home.startsWith('/')) {
    folders = {{home + "/.config", settings},
               {home + "/.local", data},
               {home + "/.local/share", data},
               {home + "/.local/state", data},
               {home + "/.cache", caches}};
  }
  using Base = XdgDirs::Base;
  const QPair<Base, QString> variables[] = {
      {Base::config, settings}, {Base::data, data}, {Base::state, data}, {Base::cache, caches}};
  for (const auto& [base, reason] : variables) {
    const QByteArray value = XdgDirs::absolute(base);
    if (!value.isEmpty()) folders.append({value, reason});
  }
  return folders;
}

// What a path names and what it leads to, links followed: a folder moved elsewhere and a link
// put in its place leads to the same folder, but is not the same entry.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  dev_t targetDevice = 0;
  ino_t targetInode = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> fileId(const QByteArray& path) {
  struct stat entry, target;
  if (lstat(path.constData(), &entry) != 0) return std::nullopt;
  if (!S_ISLNK(entry.st_mode)) {
    return FileId{entry.st_dev, entry.st_ino, entry.st_dev, entry.st_ino};
  }
  if (stat(path.constData(), &target) != 0) target = {};
  return FileId{entry.st_dev, entry.st_ino, target.st_dev, target.st_ino};
}

// The reason for refusing `item` (a resolved location) when it lies in a trash folder at the top
// of its volume: $top/.Trash, $top/.Trash/$uid, $top/.Trash-$uid or anything in them.
std::optional<QString> volumeBinPart(const QByteArray& item) {
  const QByteArray parent = FileUrl::parentPath(item);
  struct stat st;
  if (stat(parent.constData(), &st) != 0) return std::nullopt;
  const QByteArray top = mountTop(parent);
  if (!isInside(item, top) || item == top) return std::nullopt;
  QList<QByteArray> below = item.mid(top.size() + (top.endsWith('/') ? 0 : 1)).split('/');
  if (!isTrashFolderName(below.first())) return std::nullopt;
  const bool shared = below.takeFirst() == ".Trash";
  if (shared && !below.isEmpty()) below.removeFirst();  // the user's own folder in it
  return binPart(below);
}

}  // namespace

GuardedFolders::GuardedFolders() = default;
GuardedFolders::~GuardedFolders() = default;

QByteArray GuardedFolders::resolvedLocation(const QByteArray& path) {
  const QByteArray name = FileUrl::lastComponent(path);
  if (path == "/" || name == "/") return "/";
  if (name == "." || name == "..") return realPath(path).value_or(path);
  const QByteArray parent = FileUrl::parentPath(path);
  return FileUrl::joinPath(realPath(parent).value_or(parent), name);
}

bool GuardedFolders::beginRun() {
  std::lock_guard lock(m_mutex);
  const bool first = m_runDepth++ == 0;
  if (first) m_runFresh = false;
  return first;
}

bool GuardedFolders::endRun() {
  std::lock_guard lock(m_mutex);
  if (m_runDepth > 0) return --m_runDepth == 0;
  return false;
}

// The folders refusalOf() guards, resolved, and the objects they were when resolved: resolving
// them is most of a refusal check's work, and none of them changes from one item to the next.
struct GuardedFolders::Guarded {
  QByteArray environment;
  std::optional<Place> home;
  Place bin;
  QList<BaseFolder> bases;
  QList<QPair<QByteArray, std::optional<FileId>>> objects;
};

std::shared_ptr<const GuardedFolders::Guarded> GuardedFolders::guarded() {
  std::lock_guard lock(m_mutex);
  // Within a run the folders (and the environment naming them) are checked once, at its first
  // item; the items themselves are still resolved one by one.
  if (m_guarded && m_runDepth > 0 && m_runFresh) return m_guarded;
  if (m_runDepth > 0) m_runFresh = true;
  const QByteArray homePath = XdgDirs::homePath();
  const QByteArray environment = XdgDirs::environment();
  if (m_guarded && m_guarded->environment == environment &&
      std::all_of(m_guarded->objects.begin(), m_guarded->objects.end(),
                  [](const auto& object) { return fileId(object.first) == object.second; })) {
    return m_guarded;
  }
  auto g = std::make_shared<Guarded>();
  g->environment = environment;
  QList<QByteArray> paths = {homeTrashPath()};
  if (homePath.startsWith('/')) {
    g->home = placeOf(homePath);
    paths.append(homePath);
  }
  g->bin = placeOf(homeTrashPath());
  for (const auto& [path, reason] : baseFolders(homePath)) {
    g->bases.append({placeOf(path), reason});
    paths.append(path);
  }
  for (const QByteArray& path : paths) g->objects.append({path, fileId(path)});
  m_guarded = g;
  return g;
}

std::optional<QString> GuardedFolders::refusalOf(const QByteArray& item) {
  if (item == "/")
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is the root folder");
  const std::shared_ptr<const Guarded> g = guarded();
  if (g->home && g->home->is(item))
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is your home folder");

  if (g->bin.is(item))
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it is the Bin itself");
  for (const QByteArray& form : {g->bin.real, g->bin.near}) {
    if (!form.isEmpty() && isInside(item, form)) {
      return binPart(item.mid(form.size() + 1).split('/'));
    }
  }
  // Only a path through a trash folder's name can lie in a volume's trash folder.
  if (FileUrl::anyComponent(item, isTrashFolderName)) {
    if (const std::optional<QString> inVolumeBin = volumeBinPart(item)) return inVolumeBin;
  }

  if (g->home && g->home->isHeldBy(item))
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it holds your home folder");
  if (g->bin.isHeldBy(item))
    return QCoreApplication::translate("emberpot::FreedesktopBin", "it holds the Bin itself");
  for (const BaseFolder& base : g->bases) {
    if (base.place.is(item)) return base.reason;
  }
  for (const BaseFolder& base : g->bases) {
    if (base.place.isHeldBy(item)) return base.reason;
  }
  return std::nullopt;
}

}  // namespace emberpot
