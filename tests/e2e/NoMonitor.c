/* Loaded into the program by the end-to-end tests (LD_PRELOAD): the X
 * server answers that no monitor is active, as a server does while every
 * output is switched off. Xvfb cannot switch its one output off; Qt then
 * makes a screen of 0 x 0, as it does on such a server. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>

/* The RandR 1.5 GetMonitors request's cookie and reply head (xcb/randr.h,
 * whose development package the build does not need otherwise). */
typedef struct {
  unsigned int sequence;
} monitors_cookie;
typedef struct {
  uint8_t response_type, pad0;
  uint16_t sequence;
  uint32_t length, timestamp, nMonitors, nOutputs;
  uint8_t pad1[12];
} monitors_reply;

typedef monitors_reply* (*reply_function)(void*, monitors_cookie, void**);

monitors_reply* xcb_randr_get_monitors_reply(void* connection, monitors_cookie cookie, void** error) {
  static reply_function real;
  /* Qt's X plugin loads libxcb-randr privately: it is found by name. */
  if (!real) {
    void* library = dlopen("libxcb-randr.so.0", RTLD_LAZY);
    if (library) real = (reply_function)dlsym(library, "xcb_randr_get_monitors_reply");
  }
  if (!real) return 0;
  monitors_reply* reply = real(connection, cookie, error);
  if (reply) reply->nMonitors = 0;
  return reply;
}
