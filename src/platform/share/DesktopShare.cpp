#include "platform/share/DesktopShare.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace tl {

namespace {

// Runs `argv` (argv[0] looked up on PATH) and waits for it; true when it
// started and exited with status 0.
bool RunAndWait(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FolderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// Shows `file` selected in the file manager, else opens its folder. Runs on a
// thread of its own: the D-Bus call may take a while to answer or time out.
void ShowInFileManager(const std::string& file) {
  std::thread([file] {
    const bool shown = RunAndWait(
        {"dbus-send", "--session", "--print-reply", "--reply-timeout=3000",
         "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
         "org.freedesktop.FileManager1.ShowItems", "array:string:" + FileUri(file), "string:"});
    if (!shown) RunAndWait({"xdg-open", FolderOf(file)});
  }).detach();
}

}  // namespace

DesktopShare::DesktopShare(std::function<bool(const std::string&)> setClipboard)
    : setClipboard_(std::move(setClipboard)) {
  if (!setClipboard_)
    setClipboard_ = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
}

std::string DesktopShare::ContentAddress(const std::string& file) const { return FileUri(file); }

std::string DesktopShare::StartActivity(const Intent& intent) {
  auto extra = [&](const char* key) {
    auto it = intent.extras.find(key);
    return it == intent.extras.end() ? std::string() : it->second;
  };
  const std::string text = extra(Intent::EXTRA_TEXT);
  const bool copied = !text.empty() && setClipboard_ && setClipboard_(text);
  const std::string path = PathFromFileUri(extra(Intent::EXTRA_STREAM));
  if (!path.empty()) {
    ShowInFileManager(path);
    return copied ? "Link copied. The picture is in " + FolderOf(path)
                  : "The picture is in " + FolderOf(path);
  }
  return copied ? "Link copied to the clipboard" : "";
}

}  // namespace tl
