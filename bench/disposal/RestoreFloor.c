/* The least any Put Back can do per item: read its .trashinfo, move the item to the Path= it
 * names without replacing anything there, and drop the .trashinfo. No checks beyond that: a
 * floor to compare against.
 * Usage: restore-floor TRASH LIST, LIST holding one name in TRASH/files a line. Prints the
 * milliseconds the items took (reading LIST is not counted). */
#define _GNU_SOURCE
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* The decoded Path= value of `info`, into `out`; 0 when there is none. */
static int originalPath(const char* info, char* out, size_t size) {
  const char* p = strstr(info, "\nPath=");
  if (!p) return 0;
  p += 6;
  size_t n = 0;
  for (; *p && *p != '\n' && n + 1 < size; ++p) {
    if (*p == '%' && hex(p[1]) >= 0 && hex(p[2]) >= 0) {
      out[n++] = (char)(hex(p[1]) << 4 | hex(p[2]));
      p += 2;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = 0;
  return n > 0;
}

static double nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  FILE* list = fopen(argv[2], "r");
  if (!list) return 2;
  size_t count = 0, room = 1024;
  char** names = malloc(room * sizeof *names);
  char line[NAME_MAX + 2];
  while (fgets(line, sizeof line, list)) {
    line[strcspn(line, "\n")] = 0;
    if (!*line) continue;
    if (count == room) names = realloc(names, (room *= 2) * sizeof *names);
    names[count++] = strdup(line);
  }
  fclose(list);

  const double start = nowMs();
  char path[PATH_MAX], infoName[NAME_MAX + 16], info[PATH_MAX + 256];
  snprintf(path, sizeof path, "%s/files", argv[1]);
  const int files = open(path, O_PATH | O_DIRECTORY);
  snprintf(path, sizeof path, "%s/info", argv[1]);
  const int infos = open(path, O_PATH | O_DIRECTORY);
  if (files < 0 || infos < 0) return 1;
  int failed = 0;
  for (size_t i = 0; i < count; ++i) {
    snprintf(infoName, sizeof infoName, "%s.trashinfo", names[i]);
    const int fd = openat(infos, infoName, O_RDONLY);
    if (fd < 0) {
      ++failed;
      continue;
    }
    const ssize_t n = read(fd, info, sizeof info - 1);
    close(fd);
    info[n > 0 ? n : 0] = 0;
    if (!originalPath(info, path, sizeof path) ||
        renameat2(files, names[i], AT_FDCWD, path, RENAME_NOREPLACE) != 0) {
      ++failed;
      continue;
    }
    unlinkat(infos, infoName, 0);
  }
  printf("%.3f\n", nowMs() - start);
  return failed ? 1 : 0;
}
