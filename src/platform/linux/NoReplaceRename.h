#pragma once

namespace emberpot {

// Moves `fromDir/fromName` to `toDir/toName` without ever replacing an entry at the target:
// an existing target of any kind (a dangling link, an empty folder) fails with EEXIST.
// Uses renameat2(RENAME_NOREPLACE); where a file system lacks it, a hard link then unlink for
// files, and for folders a rename over a placeholder folder made for the purpose. Never copies.
// Returns 0 or an errno.
int renameNoReplace(int fromDir, const char* fromName, int toDir, const char* toName);

}  // namespace emberpot
