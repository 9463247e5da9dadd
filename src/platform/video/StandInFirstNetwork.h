#pragma once
// A stand-in for the first video network: one rewarded ad at a time, created
// for a unit id and loaded with a request; a load takes a while and may come
// to nothing. Showing plays our own clip. Earned-reward and closed events are
// raised on the network's own thread and reach the game through the main
// loop's queue, as a real network library's do.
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

class StandInFirstNetwork final : public FirstVideoNetwork {
 public:
  static constexpr const char* kName = "First video network";
  enum class AdState { None, Loading, Loaded, Failed, Showing, Closed };

  // `settings`, `events` and `clip` are the main loop's and outlive this.
  StandInFirstNetwork(const VideoSettings& settings, MainLoopQueue& events, VideoClip& clip);

  void Initialize(const std::string& appId) override;
  // An empty unit id (or no Initialize before) makes the load fail.
  void CreateAndLoad(const std::string& unitId, std::function<void()> earned,
                     std::function<void()> closed) override;
  bool IsLoaded() const override;
  void Show() override;

  // Main loop: the network's clock (game seconds); see NetworkWorker. A
  // load ends with a video when the network fills at that moment.
  void Advance(double now);
  AdState state() const { return state_.load(); }
  int loads() const { return loads_; }  // CreateAndLoad calls so far

 private:
  void Present(uint64_t ad);
  void OnEarned(uint64_t ad);
  void OnClosed(uint64_t ad);

  const VideoSettings& settings_;
  MainLoopQueue& events_;
  VideoClip& clip_;
  // Main loop only: the current ad and the game's handlers for it.
  uint64_t ad_ = 0;
  std::function<void()> earned_, closed_;
  int loads_ = 0;
  // Worker thread only.
  bool initialized_ = false, fills_ = true;
  uint64_t workerAd_ = 0;
  std::atomic<AdState> state_{AdState::None};  // written by the worker
  NetworkWorker worker_;                       // last: stops first
};

}  // namespace tl
