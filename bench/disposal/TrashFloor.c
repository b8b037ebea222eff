/* The least any trash can do per item: reserve the info file with O_EXCL, write it, and rename
 * the item into files/. No checks, no escaping, no fsync: a floor to compare against. */
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* trash = argv[1];
  char info[PATH_MAX], files[PATH_MAX], body[PATH_MAX + 64];
  for (int i = 2; i < argc; ++i) {
    const char* name = strrchr(argv[i], '/');
    name = name ? name + 1 : argv[i];
    snprintf(info, sizeof info, "%s/info/%s.trashinfo", trash, name);
    snprintf(files, sizeof files, "%s/files/%s", trash, name);
    int fd = open(info, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return 1;
    int n = snprintf(body, sizeof body, "[Trash Info]\nPath=%s\nDeletionDate=2026-01-01T00:00:00\n",
                     argv[i]);
    if (write(fd, body, (size_t)n) != n) return 1;
    close(fd);
    if (rename(argv[i], files) != 0) return 1;
  }
  return 0;
}
