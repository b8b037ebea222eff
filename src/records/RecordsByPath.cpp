/*
 * Indexes the restorable records by original path, keeping the latest of each, then scans that
 * whole index for every given path. A record reached through several paths is returned once, yet
 * each of those paths counts as matched. The index has no useful order, so the sort by date at the
 * end sets the order of the result.
 */
#include "records/RecordsByPath.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "common/FileUrl.h"

namespace emberpot::RecordsByPath {

namespace {

QByteArray withoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

bool within(const QByteArray& original, const QByteArray& path) {
  if (original == path) return true;
  // The added slash keeps siblings out: /a/b takes in /a/b/c but not /a/bc. The root already ends
  // in one.
  const QByteArray folder = path.endsWith('/') ? path : path + '/';
  return original.startsWith(folder);
}

}  // namespace

Selection select(const QList<Sacrifice>& records, const QList<QByteArray>& paths) {
  Selection out;
  // The newest restorable record of each original path.
  QHash<QByteArray, const Sacrifice*> newest;
  for (const Sacrifice& record : records) {
    if (!record.canRestore() || !record.original) continue;
    const QByteArray original = FileUrl::path(*record.original);
    if (original.isEmpty()) continue;
    // A new key starts as a null pointer. On equal dates the record earlier in the list stays.
    const Sacrifice*& best = newest[original];
    if (!best || record.date > best->date) best = &record;
  }
  QSet<QUuid> taken;
  for (const QByteArray& given : paths) {
    const QByteArray path = withoutTrailingSlashes(given);
    bool matched = false;
    for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
      if (!within(it.key(), path)) continue;
      matched = true;
      if (!taken.contains(it.value()->id)) {
        taken.insert(it.value()->id);
        out.records.append(*it.value());
      }
    }
    if (!matched) out.unmatched.append(given);
  }
  std::stable_sort(out.records.begin(), out.records.end(),
                   [](const Sacrifice& a, const Sacrifice& b) { return a.date > b.date; });
  return out;
}

}  // namespace emberpot::RecordsByPath
