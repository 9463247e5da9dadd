// The share backends: file addresses, and the desktop's clipboard share.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Share.h"
#include "platform/headless/RecordingShare.h"
#include "platform/share/DesktopShare.h"

namespace tl {
namespace {

// Turns file paths into addresses and back, then hands an Intent to two share objects and checks
// what StartActivity returns and what each one passed on or kept. No real clipboard is involved,
// since DesktopShare writes through the function it is given.
TEST(Share, FileUriEncodesEverythingButPlainPathCharactersAndReadsBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/a/ScreenShot.png", "file:///home/a/ScreenShot.png"},
      {"/tmp/my pics/100%.png", "file:///tmp/my%20pics/100%25.png"},
      {"/d/\xC3\xA9;$(x)", "file:///d/%C3%A9%3B%24%28x%29"},
  };
  // Both directions are checked, so the escaping must be reversible: a space becomes %20, a
  // literal percent sign %25, and the UTF-8 bytes C3 A9 are escaped one by one as %C3%A9.
  for (const auto& [path, uri] : cases) {
    EXPECT_EQ(FileUri(path), uri);
    EXPECT_EQ(PathFromFileUri(uri), path);
  }
  // Only file addresses have a path.
  EXPECT_EQ(PathFromFileUri("content://pictures/1"), "");
  EXPECT_EQ(PathFromFileUri("https://example.org/a.png"), "");
}

TEST(Share, DesktopPutsTheLinkOnTheClipboard) {
  std::string clip;
  // The lambda's return value reports whether the copy worked, which decides between the message
  // and an empty string.
  DesktopShare share([&clip](const std::string& t) {
    clip = t;
    return true;
  });
  Intent i;
  i.setAction(Intent::ACTION_SEND);
  i.setType("text/plain");
  i.putExtra(Intent::EXTRA_TEXT, "https://example.org/game");
  EXPECT_EQ(share.StartActivity(i), "Link copied to the clipboard");
  EXPECT_EQ(clip, "https://example.org/game");

  // Without a clipboard there is nothing to tell.
  DesktopShare none([](const std::string&) { return false; });
  EXPECT_EQ(none.StartActivity(i), "");
}

TEST(Share, RecordingKeepsTheLastIntent) {
  RecordingShare r;
  Intent i;
  i.setAction(Intent::ACTION_SEND);
  i.putExtra(Intent::EXTRA_STREAM, r.ContentAddress("/x/y.png"));
  EXPECT_EQ(r.StartActivity(i), "");
  EXPECT_EQ(r.sent, 1);
  EXPECT_EQ(r.last.extras.at(Intent::EXTRA_STREAM), "file:///x/y.png");
}

}  // namespace
}  // namespace tl
