#pragma once
// The services token kept in the data folder: readable by the owner only,
// replaced atomically, and tied to the service it was issued by, so a token
// of one server is never sent to another.
#include <optional>
#include <string>

namespace tl {

class TokenFile {
 public:
  TokenFile(std::string path, std::string service)
      : path_(std::move(path)), service_(std::move(service)) {}
  // The kept token, or none when there is none for this service (also when
  // the file is far longer than a token). A path that holds something other
  // than a readable file (a folder, a named pipe, no permission) gives none
  // too, and says why in `unreadable`: the caller must not replace it with a
  // new account's token, which would orphan the account it holds.
  std::optional<std::string> Load(std::string* unreadable = nullptr) const;
  // True, with the reason, when the path holds something Load cannot read.
  bool Unreadable(std::string* why) const;
  // False when it cannot be written.
  bool Save(const std::string& token) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_, service_;
};

}  // namespace tl
