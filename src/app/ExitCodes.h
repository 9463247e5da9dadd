#pragma once
// Exit statuses of the tidelorn executable.

namespace tl {

enum ExitCode : int {
  kExitOk = 0,
  kExitScriptFailed = 1,  // a console error or failed `expect`; a lost save
  kExitStartup = 2,       // the settings file cannot be opened or read
  kExitUsage = 64,        // a flag or its value is wrong (EX_USAGE)
  kExitUnavailable = 69,  // no window, GL context or renderer (EX_UNAVAILABLE)
};

}  // namespace tl
