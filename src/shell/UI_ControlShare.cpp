// Screenshots and sharing of the UI controller.
#include <time.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/PngWriter.h"
#include "platform/Share.h"
#include "shell/Localizing.h"
#include "shell/Picture_Menu.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

// A send intent of the given type carrying the store link as its text.
Intent UI_Control::StoreLinkIntent(const char* type) const {
  Intent intent;
  intent.setAction(Intent::ACTION_SEND);
  intent.setType(type);
  intent.putExtra(Intent::EXTRA_SUBJECT, "");
  intent.putExtra(Intent::EXTRA_TITLE, "");
  intent.putExtra(Intent::EXTRA_TEXT, ctx_.data.GooglePlayURL);
  return intent;
}

void UI_Control::ScreenShotCapture(int type) { ScreenShot(type); }

void UI_Control::ScreenShot(int type) {
  tex.reset();
  texWritten = false;
  // The screen is read once this frame is completely drawn, menus included.
  ctx_.engine.scheduler.StartRoutine([this, type] {
    ScreenShotTaken(type);
    return true;
  });
}

void UI_Control::ScreenShotTaken(int type) {
  Engine& e = ctx_.engine;
  Image shot;
  if (!e.captureScreen || !e.captureScreen(shot) || shot.width <= 0 || shot.height <= 0) {
    ShowMessage("The screen could not be captured");
    return;
  }
  tex = std::make_shared<Image>(std::move(shot));
  // The file is replaced whole or not at all: a failed write keeps the
  // previous picture, which is then not passed off as this one.
  const bool written = e.app->WriteFile(ctx_.data.screenShotFile, EncodePng(*tex));
  texWritten = written;
  if (!written) ShowMessage("The picture could not be saved");
  if (type == 1) {
    pictureImageSize = {static_cast<float>(tex->width) * 500.0f / static_cast<float>(tex->height),
                        500.0f};
    if (UiImage* img = pictureMenu->PictureImage) {
      img->image = tex;
      if (auto* rt = img->gameObject().GetComponent<RectTransform>())
        rt->sizeDelta = pictureImageSize;
    }
    pictureMenu->Picture_Menu_ActiveTrue();
  } else if (type == 0) {
    if (written) {
      ShareAndroidScreenShotWithText();
    } else {
      StartShare(StoreLinkIntent("image/*"));
    }
  }
}

void UI_Control::ShareAndroidScreenShotWithText() {
  Intent intent = StoreLinkIntent("image/*");
  const std::string& file = ctx_.data.screenShotFile;
  // Only the picture just taken is shared: after a failed write the file is
  // an older one (or none), and the link goes alone.
  if (tex && texWritten && ctx_.engine.share)
    intent.putExtra(Intent::EXTRA_STREAM, ctx_.engine.share->ContentAddress(file));
  StartShare(intent);
}

void UI_Control::ShareAndroid_UrlText() {
  sound->ButtonPushSound_Play();
  sound->ButtonPushSound_Play();
  StartShare(StoreLinkIntent("text/plain"));
}

void UI_Control::StartShare(const Intent& intent) {
  if (!ctx_.engine.share) return;
  const std::string message = ctx_.engine.share->StartActivity(intent);
  if (!message.empty()) ShowMessage(message);
}

void UI_Control::SaveScreenShotToPictures() {
  if (!tex) {
    ShowMessage("Take a picture first");
    return;
  }
  Application& app = *ctx_.engine.app;
  const std::string& dir = ctx_.data.saveImgFilePath;
  char name[32] = {};
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  strftime(name, sizeof name, "%y%m%d_%H%M%S.png", &local);
  const std::string path = dir + app.directorySeparator() + name;
  if (dir.empty() || !app.CreateDirectory(dir) || !app.WriteFile(path, EncodePng(*tex))) {
    // The whole folder: the player has to find what stands in the way.
    ShowMessage("The picture could not be saved in " + dir);
    return;
  }
  lastSavedPicture = path;
  // The file's name and its folder's, not the whole path: the toast is one
  // short line.
  const size_t cut = dir.find_last_of(app.directorySeparator());
  const std::string folder = cut == std::string::npos ? dir : dir.substr(cut + 1);
  const std::string saved = "Saved in {} as {}";
  if (toast)
    toast->Show(localizing ? localizing->Format(saved, {folder, name}) : folder + "/" + name);
}

void UI_Control::ShowMessage(const std::string& text) { toast->Show(localizing->Text(text)); }

void UI_Control::RegisterShare(Registry& r) {
  r.AddProc("UI_Control.ScreenShotCapture",
            [this](const Args& a) { ScreenShotCapture(ArgInt(a, 0)); });
  r.AddProc("UI_Control.ScreenShot", [this](const Args& a) { ScreenShot(ArgInt(a, 0)); });
  BindActions(r, "UI_Control", *this,
              {TL_ACTION(UI_Control, ShareAndroidScreenShotWithText),
               TL_ACTION(UI_Control, ShareAndroid_UrlText, "share the store link as text"),
               TL_ACTION(UI_Control, SaveScreenShotToPictures)});
  r.BindReadOnly("UI_Control.pictureImageSize", [this] {
    return Json::array({pictureImageSize.x, pictureImageSize.y});
  });
  r.BindReadOnly("UI_Control.tex", [this] {
    return tex ? Json::array({tex->width, tex->height}) : Json(nullptr);
  });
  r.BindReadOnly("UI_Control.lastSavedPicture", [this] { return Json(lastSavedPicture); });
}

}  // namespace tl
