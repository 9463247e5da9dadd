/*
 * Passes an intent to the page as JSON and turns the number that comes back into the message for
 * the player. The script tries the system share sheet first, then falls back to the clipboard for
 * the text and a download for the picture.
 */
#include "platform/web/WebShare.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

// The page's JavaScript, kept as written (clang-format would space its operators).
// clang-format off
// Returns how the intent went out: 1 the system share sheet, 2 the clipboard
// (and a download, with a picture), 3 a download only, 0 nowhere.
EM_JS(int, tl_share, (const char* intentJson, const char* picturePath), {
  const intent = JSON.parse(UTF8ToString(intentJson));
  const path = UTF8ToString(picturePath);
  const text = intent.extras["android.intent.extra.TEXT"] || "";
  const title = intent.extras["android.intent.extra.SUBJECT"] || "";
  let file = null;
  if (path) {
    try {
      // A picture that cannot be read leaves `file` null, and the text is shared alone.
      const bytes = FS.readFile(path);
      file = new File([bytes], path.split("/").pop(), {type : "image/png"});
    } catch (e) {
    }
  }
  const rec = {action : intent.action, type : intent.type, extras : intent.extras, via : ""};
  (Module.tlShares = Module.tlShares || []).push(rec);
  const data = file ? {files : [file], text, title} : {text, title};
  if (navigator.share && (!file || (navigator.canShare && navigator.canShare(data)))) {
    // `rec` is already in the list; this changes that same object.
    rec.via = "share";
    // Not waited for: 1 means the sheet was asked for, and a cancelled share is ignored.
    navigator.share(data).catch(() => {});
    return 1;
  }
  let how = 0;
  if (text && navigator.clipboard) {
    rec.via = "clipboard";
    navigator.clipboard.writeText(text).catch(() => {});
    how = 2;
  }
  if (file) {
    Module.tlDownload(file);
    // With both text and picture this gives "clipboard+download" and `how` stays 2.
    rec.via += rec.via ? "+download" : "download";
    if (!how) how = 3;
  }
  return how;
});

// clang-format on

namespace tl {

std::string WebShare::StartActivity(const Intent& intent) {
  nlohmann::json j = {{"action", intent.action}, {"type", intent.type}};
  // Created even when there are no extras, since the script indexes `extras` without a check.
  j["extras"] = nlohmann::json::object();
  for (const auto& [k, v] : intent.extras) j["extras"][k] = v;
  auto stream = intent.extras.find(Intent::EXTRA_STREAM);
  const std::string picture =
      stream == intent.extras.end() ? std::string() : PathFromFileUri(stream->second);
  switch (tl_share(j.dump().c_str(), picture.c_str())) {
    case 2:
      return picture.empty() ? "Link copied to the clipboard"
                             : "Link copied. The picture is in your downloads";
    case 3:
      return "The picture is in your downloads";
    default:
      return "";
  }
}

}  // namespace tl
