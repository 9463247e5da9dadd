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
  // The kept token, or none when there is none for this service.
  std::optional<std::string> Load() const;
  // False when it cannot be written.
  bool Save(const std::string& token) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_, service_;
};

}  // namespace tl
