#include "platform/linux/RestoreFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "common/FileUrl.h"

namespace emberpot {
namespace {

using Reason = RestoreFolderRefusal::Reason;

constexpr int kMaxLinks = 40;       // as the kernel allows in one lookup
constexpr int kMaxMakeRaces = 100;  // a folder made by someone else just before us, again and again
constexpr size_t kMaxKept = 32;     // folders a run keeps open

bool trustedOwner(uid_t uid, uid_t user) { return uid == user || uid == 0; }

// Runs a reentrant passwd/group lookup with a buffer that grows until the entry fits.
template <typename Lookup>
bool lookUp(Lookup lookup) {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size_t(hint > 0 ? hint : 16384));
  for (int i = 0; i < 8; ++i) {
    const int e = lookup(buffer);
    if (e != ERANGE) return e == 0;
    buffer.resize(buffer.size() * 2);
  }
  return false;
}

// Whether `gid` is the user's private group: the primary group, named after the user, with
// nobody else in it (pam_umask's "usergroups" rule, under which a user's folders are 0775).
// Only the user may then write where this group may.
bool isPrivateGroup(gid_t gid) {
  if (gid != getegid()) return false;
  struct passwd pw;
  struct passwd* foundUser = nullptr;
  QByteArray userName;
  if (!lookUp([&](std::vector<char>& b) {
        return getpwuid_r(geteuid(), &pw, b.data(), b.size(), &foundUser);
      }) ||
      !foundUser || pw.pw_gid != gid) {
    return false;
  }
  userName = pw.pw_name;
  struct group gr;
  struct group* foundGroup = nullptr;
  bool privateGroup = false;
  lookUp([&](std::vector<char>& b) {
    const int e = getgrgid_r(gid, &gr, b.data(), b.size(), &foundGroup);
    if (e == 0 && foundGroup) {
      privateGroup = userName == gr.gr_name;
      for (char** member = gr.gr_mem; privateGroup && member && *member; ++member) {
        privateGroup = userName == *member;
      }
    }
    return e;
  });
  return privateGroup;
}

// Why a folder on the way is not one to put the user's item into; nothing when it is.
// `user` is the effective user id.
std::optional<Reason> untrusted(const struct stat& st, uid_t user) {
  if (!trustedOwner(st.st_uid, user)) return Reason::otherOwner;
  // In a sticky folder entries can be renamed or removed only by their owner, the folder's
  // owner (the user or root here) and root: what others put there is theirs, and is checked in
  // turn when the walk goes into it.
  if (st.st_mode & S_ISVTX) return std::nullopt;
  // The group is looked up only when it matters: that reads the user and group databases.
  if ((st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !isPrivateGroup(st.st_gid))) {
    return Reason::othersCanWrite;
  }
  return std::nullopt;
}

std::unexpected<RestoreFolderRefusal> refuse(Reason reason, int code, const QByteArray& folder) {
  return std::unexpected(RestoreFolderRefusal{reason, code, folder});
}

// The root folder, checked as every other folder is.
std::expected<UnixFd, RestoreFolderRefusal> openRoot(uid_t user) {
  UnixFd root(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat st;
  if (!root || fstat(root.get(), &st) != 0) return refuse(Reason::failed, errno, "/");
  if (const std::optional<Reason> why = untrusted(st, user)) return refuse(*why, EPERM, "/");
  return root;
}

}  // namespace

std::expected<UnixFd, RestoreFolderRefusal> openRestoreFolder(const QByteArray& path) {
  if (!path.startsWith('/')) return refuse(Reason::failed, EINVAL, path);
  const uid_t user = geteuid();
  std::expected<UnixFd, RestoreFolderRefusal> current = openRoot(user);
  if (!current) return current;
  QByteArray where = "/";
  QList<QByteArray> pending = path.split('/');
  int links = 0;
  int races = 0;
  while (!pending.isEmpty()) {
    const QByteArray name = pending.takeFirst();
    if (name.isEmpty() || name == ".") continue;
    const QByteArray next =
        name == ".." ? FileUrl::parentPath(where) : FileUrl::joinPath(where, name);
    // O_PATH with O_NOFOLLOW opens a link itself, so that what is checked is what is followed.
    UnixFd fd(openat(current->get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd && errno == ENOENT) {
      if (mkdirat(current->get(), name.constData(), 0755) != 0) {
        if (errno == EEXIST && ++races < kMaxMakeRaces) {
          pending.prepend(name);  // made meanwhile: look at what is there now
          continue;
        }
        if (errno == EROFS) return refuse(Reason::readOnly, EROFS, where);
        return refuse(Reason::failed, errno, next);
      }
      fd.reset(openat(current->get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    }
    struct stat st;
    if (!fd || fstat(fd.get(), &st) != 0) return refuse(Reason::failed, errno, next);
    if (S_ISLNK(st.st_mode)) {
      if (!trustedOwner(st.st_uid, user)) return refuse(Reason::otherOwner, EPERM, next);
      if (++links > kMaxLinks) return refuse(Reason::failed, ELOOP, next);
      char target[PATH_MAX];
      const ssize_t n = readlinkat(fd.get(), "", target, sizeof target);
      if (n < 0) return refuse(Reason::failed, errno, next);
      if (n == 0 || size_t(n) == sizeof target) {
        return refuse(Reason::failed, n == 0 ? ENOENT : ENAMETOOLONG, next);
      }
      const QByteArray link(target, n);
      pending = link.split('/') + pending;
      if (link.startsWith('/')) {
        current = openRoot(user);
        if (!current) return current;
        where = "/";
      }
      continue;  // a relative target goes on from the folder holding the link
    }
    if (!S_ISDIR(st.st_mode)) return refuse(Reason::failed, ENOTDIR, next);
    if (const std::optional<Reason> why = untrusted(st, user)) return refuse(*why, EPERM, next);
    *current = std::move(fd);
    where = next;
  }
  return current;
}

std::expected<int, RestoreFolderRefusal> RestoreFolders::open(const QByteArray& path) {
  ++m_uses;
  if (const auto kept = m_kept.find(path); kept != m_kept.end()) {
    // The folder itself is looked at again, not the way to it: only the user or root can move
    // a folder the walk passed, or one on the way to it. One removed meanwhile, or that others
    // may write in now, is walked to afresh.
    struct stat st;
    if (fstat(kept->second.fd.get(), &st) == 0 && st.st_nlink > 0 && !untrusted(st, m_user)) {
      kept->second.used = m_uses;
      return kept->second.fd.get();
    }
    m_kept.erase(kept);
  }
  std::expected<UnixFd, RestoreFolderRefusal> opened = openRestoreFolder(path);
  if (!opened) return std::unexpected(opened.error());
  // A batch from many folders must not run out of descriptors.
  if (m_kept.size() >= kMaxKept) {
    m_kept.erase(std::min_element(m_kept.begin(), m_kept.end(), [](const auto& a, const auto& b) {
      return a.second.used < b.second.used;
    }));
  }
  const int fd = opened->get();
  m_kept[path] = Kept{std::move(*opened), m_uses};
  return fd;
}

}  // namespace emberpot
