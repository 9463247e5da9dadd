#pragma once
// Opening the files of the data folder without waiting on what is there. A
// named pipe (or a device) in place of a file makes a plain open() wait for
// a peer that never comes, so every open here is non-blocking, and the
// descriptor is refused unless fstat says it is a regular file.
#include <cstddef>
#include <string>

namespace tl {

// "a named pipe", "a folder", ... for messages; "" for a regular file.
std::string DescribeNonRegular(unsigned mode);

enum class ReadFileResult {
  Ok,
  Missing,   // nothing at the path
  TooLarge,  // a regular file longer than the limit: nothing is read
  Refused,   // not a regular file, or it cannot be opened or read
};

// Reads the whole of the regular file `path` into `out` when it holds at
// most `maxBytes`. `why` is set for Refused and TooLarge, in words.
ReadFileResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                               std::string* why = nullptr);

// A blocking descriptor of the regular file `path` opened for writing
// (created with `mode` when missing, emptied), or -1 with `why` set. Close
// it with close().
int OpenRegularForWriting(const std::string& path, unsigned mode, std::string* why = nullptr);

// True when `path` is missing or a regular file; otherwise false with `why`
// set. For files another library opens itself (the settings database).
bool MissingOrRegular(const std::string& path, std::string* why = nullptr);

}  // namespace tl
