#pragma once

#include <QByteArray>
#include <functional>

namespace emberpot {

// Why a removal stopped short: the errno and the path (relative to the item, empty for the
// item itself) of the first entry that could not be removed.
struct RemoveFailure {
  int code = 0;
  QByteArray where;
};

// Removes `name` inside the directory `dirFd`, a folder with everything in it, as `rm -r
// --one-file-system` does: no symbolic link is ever followed (links are removed as links), every
// folder is opened relative to its parent with O_NOFOLLOW and checked to be the entry that was
// examined, so swapping a folder for a link mid-way cannot redirect the removal, and a volume
// mounted inside is not emptied (its mount point then fails to go, which is reported).
// Carries on past failures and reports the first one; returns code 0 on success. Any depth
// works: the walk holds two folders open and climbs back by "..", checked against the folder
// seen on the way down; when that check fails (the tree was moved meanwhile) it stops with
// EAGAIN rather than act outside the item.
// `beforeClimb`, when set, runs with the path (relative to the item) of each folder the walk
// has emptied, just before it climbs out of it: the moment a moved tree would mislead the climb.
using BeforeClimb = std::function<void(const QByteArray& where)>;
RemoveFailure removeTreeAt(int dirFd, const char* name, const BeforeClimb& beforeClimb = {});

}  // namespace emberpot
