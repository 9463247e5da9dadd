#pragma once
// Both stand-in video networks, the clip they show and the queue that brings
// their events to the main loop. Each frame it plays the clip, hands the game
// clock to the networks' threads and then runs what they sent, so every
// network callback runs on the main loop.
#include <memory>
#include <string>

#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/VideoSettings.h"
#include "platform/video/MainLoopQueue.h"
#include "platform/video/StandInFirstNetwork.h"
#include "platform/video/StandInSecondNetwork.h"
#include "platform/video/VideoClip.h"

namespace tl {

class VideoStandIns : public Component {
 public:
  // `secondGameId`: the second network's game id, given at its start.
  VideoStandIns(VideoSettings s, std::string secondGameId)
      : settings(s),
        gameId(std::move(secondGameId)),
        first(std::make_unique<StandInFirstNetwork>(settings, events, clip)),
        second(std::make_unique<StandInSecondNetwork>(settings, events, clip)) {}
  ~VideoStandIns() override {
    // The network threads stop before the queue and the clip they post to.
    first.reset();
    second.reset();
  }

  VideoSettings settings;
  std::string gameId;
  MainLoopQueue events;
  VideoClip clip;
  std::unique_ptr<StandInFirstNetwork> first;
  std::unique_ptr<StandInSecondNetwork> second;

  void Start() override { second->Initialize(gameId); }
  void Update() override;
  // Video.* (settings and network state) and VideoClip.* in the console.
  void Register(Registry& r);
};

}  // namespace tl
