#pragma once

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace emberpot {

// Reads every entry of the open folder `fd` but "." and "..", straight from getdents64 into
// `buffer` (reused between calls, so a walk allocates it once), and hands each name and its
// d_type to `each`. Returns 0, or the errno that stopped the listing.
template <typename Each>
int readDirectoryEntries(int fd, std::vector<char>& buffer, Each&& each) {
  struct Entry {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
  };
  for (;;) {
    const long n = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (long offset = 0; offset < n;) {
      const auto* entry = reinterpret_cast<const Entry*>(buffer.data() + offset);
      offset += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      each(name, entry->d_type);
    }
  }
}

}  // namespace emberpot
