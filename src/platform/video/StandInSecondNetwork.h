#pragma once
// A stand-in for the second video network: the placement "rewardedVideo" is
// ready a while after start-up and again a while after every show; a show
// plays our own clip, which the player may skip, and ends finished, skipped
// or failed. The result is raised on the network's own thread and reaches
// the game through the main loop's queue.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/VideoNetwork.h"
#include "platform/VideoSettings.h"
#include "platform/video/MainLoopQueue.h"
#include "platform/video/NetworkWorker.h"
#include "platform/video/VideoClip.h"

namespace tl {

class StandInSecondNetwork final : public SecondVideoNetwork {
 public:
  static constexpr const char* kName = "Second video network";
  static constexpr const char* kPlacement = "rewardedVideo";

  // `settings`, `events` and `clip` are the main loop's and outlive this.
  StandInSecondNetwork(const VideoSettings& settings, MainLoopQueue& events, VideoClip& clip);

  // Starts preparing the placement; with an empty game id the network
  // never gets ready.
  void Initialize(const std::string& gameId);
  // Ready: the placement is known, videos are on, the network fills and a
  // video has been prepared.
  bool IsReady(const std::string& placement) const override;
  // A show of a placement that is not ready ends failed.
  void Show(const std::string& placement, std::function<void(ShowResult)> done) override;

  void Advance(double now) { worker_.Advance(now); }
  int shows() const { return shows_; }

 private:
  void Present(uint64_t show);
  void Finish(uint64_t show, ShowResult result);  // worker thread
  void Prepare(double seconds);                   // worker thread

  const VideoSettings& settings_;
  MainLoopQueue& events_;
  VideoClip& clip_;
  // Main loop only.
  uint64_t show_ = 0;
  int shows_ = 0;
  std::function<void(ShowResult)> done_;
  // Worker thread only.
  uint64_t workerShow_ = 0;
  bool watched_ = false;
  std::atomic<bool> prepared_{false};  // written by the worker
  NetworkWorker worker_;               // last: stops first
};

}  // namespace tl
