#pragma once
// The share of runs without a desktop (headless, offscreen, tests): keeps the
// last intent for scripts and sends it nowhere.
#include <string>

#include "platform/Share.h"

namespace tl {

class RecordingShare final : public ShareService {
 public:
  std::string ContentAddress(const std::string& file) const override { return FileUri(file); }
  std::string StartActivity(const Intent& intent) override {
    last = intent;
    ++sent;
    return {};
  }
  Intent last;
  int sent = 0;
};

}  // namespace tl
