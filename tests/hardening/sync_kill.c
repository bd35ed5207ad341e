/* Preloaded into the game by the kill test: counts the calls that make a commit durable
 * (fsync, fdatasync) and kills the process with SIGKILL at the one numbered
 * MINDGRID_KILL_AT_SYNC, so that a kill lands exactly between two commits. With
 * MINDGRID_SYNC_COUNT_FILE set it only counts, one byte per call. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

static long calls;

static void counted(void) {
  const char* at = getenv("MINDGRID_KILL_AT_SYNC");
  const char* file = getenv("MINDGRID_SYNC_COUNT_FILE");
  ++calls;
  if (at && calls >= atol(at)) raise(SIGKILL);
  if (file) {
    int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      (void)!write(fd, "s", 1);
      close(fd);
    }
  }
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  counted();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  counted();
  return real(fd);
}
