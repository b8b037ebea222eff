// Starts a program and prints, in milliseconds, how long it took until a window of the given
// title showed its first painted frame, then leaves the program running and prints its pid:
//   first-frame TITLE MIN_WIDTH PROGRAM [ARGS...]   ->  "<ms> <pid>"
// "Painted" means mapped and no longer all black: without a window manager or compositor an
// unpainted Qt window shows the black root below it. MIN_WIDTH tells apart windows that share
// the title (the app's tile is small).
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int has_title(xcb_connection_t* c, xcb_window_t w, const char* title) {
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), NULL);
  if (!p) return 0;
  const int len = xcb_get_property_value_length(p);
  const int same = len == (int)strlen(title) && memcmp(xcb_get_property_value(p), title, len) == 0;
  free(p);
  return same;
}

// Whether `w` is a viewable window of the title, at least min_width wide, with a painted pixel.
static int painted(xcb_connection_t* c, xcb_window_t w, const char* title, int min_width) {
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), NULL);
  const int viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  free(a);
  if (!viewable || !has_title(c, w, title)) return 0;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
  if (!g) return 0;
  const int width = g->width, height = g->height;
  free(g);
  if (width < min_width) return 0;
  xcb_get_image_reply_t* img = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, 0xffffffff), NULL);
  if (!img) return 0;
  const uint8_t* data = xcb_get_image_data(img);
  const int n = xcb_get_image_data_length(img);
  int any = 0;
  for (int i = 0; i < n && !any; ++i) any = data[i] != 0;
  free(img);
  return any;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: first-frame TITLE MIN_WIDTH PROGRAM [ARGS...]\n");
    return 2;
  }
  const char* title = argv[1];
  const int min_width = atoi(argv[2]);
  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "first-frame: no X display\n");
    return 1;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

  const double t0 = now_ms();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  const double deadline = t0 + 30000;
  while (now_ms() < deadline) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), NULL);
    int found = 0;
    if (tree) {
      xcb_window_t* kids = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = painted(c, kids[i], title, min_width);
      free(tree);
    }
    if (found) {
      printf("%.1f %d\n", now_ms() - t0, (int)pid);
      return 0;
    }
    nanosleep(&(struct timespec){0, 2000000}, NULL);
  }
  fprintf(stderr, "first-frame: no painted \"%s\" window within 30 s\n", title);
  kill(pid, SIGTERM);
  return 1;
}
