#pragma once
// Sharing in the browser: the Web Share API with the picture as a file where
// the browser can share files; else the text goes on the clipboard and the
// picture is downloaded. Every intent is also kept on the page
// (window.tidelorn.shares) with the way it went out.
#include "platform/Share.h"

namespace tl {

class WebShare final : public ShareService {
 public:
  std::string ContentAddress(const std::string& file) const override { return FileUri(file); }
  std::string StartActivity(const Intent& intent) override;
};

}  // namespace tl
