/*
 * Drives the clip and both networks once a frame, and exposes their settings and state to the
 * registry. A clip's end travels from its callback to a network's worker and back through the
 * event queue.
 */
#include "platform/video/VideoStandIns.h"

#include "platform/Engine.h"

namespace tl {

void VideoStandIns::Update() {
  const Engine& e = engine();
  // The back key closes (or skips) the clip, as its button does.
  if (e.input.backDown && clip.playing()) clip.Close();
  clip.Update(e.time.deltaTime);
  first->Advance(e.time.time);
  second->Advance(e.time.time);
  // Last, because Advance waits for the workers: a clip closed above has its result delivered in
  // this same frame.
  events.Drain();
}

void VideoStandIns::Register(Registry& r) {
  r.Bind("Video.off", settings.off);
  r.Bind("Video.clipSeconds", settings.clipSeconds);
  struct Net {
    const char* name;
    // A reference, so the bindings below reach the member of settings and not a copy that ends
    // with the loop.
    VideoNetworkSettings& s;
  };
  for (const Net& n : {Net{"first", settings.first}, Net{"second", settings.second}}) {
    const std::string p = std::string("Video.") + n.name + ".";
    r.Bind(p + "fill", n.s.fill);
    r.Bind(p + "loadSeconds", n.s.loadSeconds);
    r.Bind(p + "showFails", n.s.showFails);
  }
  r.BindReadOnly("Video.first.state", [this] {
    // Indexed by AdState, so the order must match the enum: Loading is 1 and gives "loading". A
    // new state needs an entry here, or the lookup reads past the end.
    static const char* kStates[] = {"none", "loading", "loaded", "failed", "showing", "closed"};
    return Json(kStates[static_cast<int>(first->state())]);
  });
  r.BindReadOnly("Video.first.loads", [this] { return Json(first->loads()); });
  r.BindReadOnly("Video.second.shows", [this] { return Json(second->shows()); });
  r.BindReadOnly("Video.second.ready",
                 [this] { return Json(second->IsReady(StandInSecondNetwork::kPlacement)); });
  r.BindReadOnly("VideoClip.playing", [this] { return Json(clip.playing()); });
  r.BindReadOnly("VideoClip.watched", [this] { return Json(clip.watched()); });
  r.BindReadOnly("VideoClip.network", [this] { return Json(clip.network()); });
  r.BindReadOnly("VideoClip.skippable", [this] { return Json(clip.skippable()); });
  r.BindReadOnly("VideoClip.remaining", [this] { return FloatJson(clip.remaining()); });
  r.BindReadOnly("VideoClip.plays", [this] { return Json(clip.plays()); });
  r.AddAction(
      "VideoClip.Close", [this] { clip.Close(); },
      "close the video clip being shown, as its close button does");
}

}  // namespace tl
