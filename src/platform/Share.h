#pragma once
// Sharing through the system, modelled on Android's send intents: an intent
// record with an action, a type and named extras. The Android port hands the
// record to the current activity; the desktop backend does what a desktop
// user expects with it; the recording backend keeps it for scripts.
#include <map>
#include <memory>
#include <string>

namespace tl {

struct Intent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
  static constexpr const char* EXTRA_TITLE = "android.intent.extra.TITLE";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";

  std::string action;
  std::string type;
  std::map<std::string, std::string> extras;

  void setAction(std::string a) { action = std::move(a); }
  void setType(std::string t) { type = std::move(t); }
  void putExtra(const std::string& key, std::string value) { extras[key] = std::move(value); }
  bool hasExtra(const std::string& key) const { return extras.count(key) != 0; }
};

class ShareService {
 public:
  virtual ~ShareService() = default;
  // The address another app reads the file at (a file-provider content
  // address on Android, a file URI on the desktop).
  virtual std::string ContentAddress(const std::string& file) const = 0;
  // Sends the intent. Returns a short message for the player (empty: none).
  // Failures of the receiving side are not reported.
  virtual std::string StartActivity(const Intent& intent) = 0;
};

// A file URI for an absolute path, with every byte outside the unreserved
// set and '/' percent-encoded.
std::string FileUri(const std::string& absolutePath);
// The path back from a file URI that FileUri made; empty for any other
// address.
std::string PathFromFileUri(const std::string& uri);

}  // namespace tl
