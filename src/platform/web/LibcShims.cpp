// C library functions that emscripten's libc declares but does not define,
// for the shared code that calls them.
#include <errno.h>
#include <spawn.h>
#include <sys/random.h>
#include <unistd.h>

extern "C" {

// Random bytes from the browser's crypto.getRandomValues, which
// getentropy reads; at most 256 bytes a call.
ssize_t getrandom(void* buf, size_t len, unsigned /*flags*/) {
  auto* p = static_cast<unsigned char*>(buf);
  size_t done = 0;
  while (done < len) {
    const size_t n = len - done < 256 ? len - done : 256;
    if (getentropy(p + done, n) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += n;
  }
  return static_cast<ssize_t>(done);
}

// A page starts no programs: addresses open in a new tab instead (WebMain).
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                 char* const[], char* const[]) {
  return ENOSYS;
}

}  // extern "C"
