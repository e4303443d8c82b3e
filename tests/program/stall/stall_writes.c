// Loaded into orbix by the whole-program tests (LD_PRELOAD) to make a disk that stops
// answering: every write() and fsync() of a file whose path holds ORBIX_STALL_PATH waits
// until the file ORBIX_STALL_RELEASE exists. The first such wait makes ORBIX_STALL_SEEN, so a
// test knows the program is inside a stalled write. With ORBIX_STALL_AFTER=N the first N
// writes of such files go through before the stall begins. Built only in the test tree.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int Stalls(int fd) {
  const char* pattern = getenv("ORBIX_STALL_PATH");
  if (!pattern || !*pattern) return 0;
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  return strstr(path, pattern) != NULL;
}

static void WaitForRelease(void) {
  const char* seen = getenv("ORBIX_STALL_SEEN");
  if (seen) {
    const int marker = open(seen, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (marker >= 0) close(marker);
  }
  const char* release = getenv("ORBIX_STALL_RELEASE");
  const struct timespec pause = {0, 20 * 1000 * 1000};
  while (!release || access(release, F_OK) != 0) nanosleep(&pause, NULL);
}

// Whether this write of a stalled file is one of the first ones let through.
static int LetThrough(void) {
  static int passed;
  const char* after = getenv("ORBIX_STALL_AFTER");
  if (!after || passed >= atoi(after)) return 0;
  ++passed;
  return 1;
}

ssize_t write(int fd, const void* bytes, size_t size) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (Stalls(fd) && !LetThrough()) WaitForRelease();
  return real(fd, bytes, size);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  if (Stalls(fd)) WaitForRelease();
  return real(fd);
}
