// The stand-in video networks run their own threads while the main loop runs
// frames. Built a second time under ThreadSanitizer.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/video/MainLoopQueue.h"
#include "platform/video/NetworkWorker.h"
#include "platform/video/StandInFirstNetwork.h"
#include "platform/video/StandInSecondNetwork.h"
#include "platform/video/VideoClip.h"

namespace tl {
namespace {

// A main loop with both networks, showing a video whenever one is ready and
// logging every callback with its frame.
struct Loop {
  explicit Loop(VideoSettings s) : settings(s) {
    settings.clipSeconds = 1;
    settings.first.loadSeconds = 0.2f;
    settings.second.loadSeconds = 0.3f;
    first.Initialize("app");
    second.Initialize("game");
    LoadFirst();
  }
  void LoadFirst() {
    first.CreateAndLoad(
        "unit", [this] { Log("earned"); },
        [this] {
          Log("closed");
          LoadFirst();
        });
  }
  void Log(const std::string& what) {
    if (std::this_thread::get_id() != mainThread) offMain = true;
    log.push_back(std::to_string(frame) + " " + what);
  }
  void Frame() {
    ++frame;
    now += 1.0 / 60;
    clip.Update(1.0f / 60);
    first.Advance(now);
    second.Advance(now);
    events.Drain();
    if (clip.playing()) {
      // Every third clip is closed (or skipped) early.
      if (clip.plays() % 3 == 0 && clip.elapsed() > 0.5f) clip.Close();
      return;
    }
    if (first.IsLoaded()) {
      first.Show();
    } else if (second.IsReady("rewardedVideo")) {
      second.Show("rewardedVideo", [this](SecondVideoNetwork::ShowResult r) {
        static const char* kNames[] = {"finished", "skipped", "failed"};
        Log(kNames[static_cast<int>(r)]);
      });
    }
    // The game asks again at once, while the networks' threads work on the
    // show: what it reads must not race with them.
    polls += first.IsLoaded() + second.IsReady("rewardedVideo");
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& l : log) n += l.substr(l.find(' ') + 1) == what;
    return n;
  }

  VideoSettings settings;
  MainLoopQueue events;
  VideoClip clip;
  StandInFirstNetwork first{settings, events, clip};
  StandInSecondNetwork second{settings, events, clip};
  std::thread::id mainThread = std::this_thread::get_id();
  bool offMain = false;
  int frame = 0, polls = 0;
  double now = 0;
  std::vector<std::string> log;
};

TEST(VideoNetworkThreads, EventsReachTheMainLoopInTheSameFramesEveryRun) {
  std::vector<std::string> firstRun;
  for (int run = 0; run < 2; ++run) {
    Loop loop{VideoSettings{}};
    for (int i = 0; i < 60 * 40; ++i) loop.Frame();
    EXPECT_FALSE(loop.offMain) << "a callback ran off the main loop";
    // Both networks served; every first-network video closed, and only the
    // watched ones earned.
    EXPECT_GT(loop.Count("closed"), 5);
    EXPECT_GT(loop.Count("earned"), 3);
    EXPECT_LT(loop.Count("earned"), loop.Count("closed"));
    if (run == 0)
      firstRun = loop.log;
    else
      EXPECT_EQ(loop.log, firstRun);
  }
}

TEST(VideoNetworkThreads, SecondNetworkAloneEndsFinishedOrSkipped) {
  VideoSettings s;
  s.first.fill = false;
  Loop loop{s};
  for (int i = 0; i < 60 * 30; ++i) loop.Frame();
  EXPECT_EQ(loop.Count("earned"), 0);
  EXPECT_EQ(loop.Count("closed"), 0);
  EXPECT_GT(loop.Count("finished"), 3);
  EXPECT_GT(loop.Count("skipped"), 0);
  EXPECT_EQ(loop.Count("failed"), 0);
}

TEST(VideoNetworkThreads, FailingShowsPayNothingAndPlayNoClip) {
  VideoSettings s;
  s.first.showFails = true;
  s.second.showFails = true;
  Loop loop{s};
  for (int i = 0; i < 60 * 10; ++i) loop.Frame();
  EXPECT_EQ(loop.clip.plays(), 0);
  EXPECT_EQ(loop.Count("earned"), 0);
  EXPECT_GT(loop.Count("closed"), 3);  // the first network closes what it could not show
}

TEST(VideoNetworkThreads, StoppingMidLoadAndMidClipIsClean) {
  for (int frames : {1, 10, 40, 70}) {
    Loop loop{VideoSettings{}};
    for (int i = 0; i < frames; ++i) loop.Frame();
  }
}

TEST(NetworkWorker, IdleFramesStartNoThreadAndTimersFireInTheFrameThatReachesThem) {
  NetworkWorker w;
  // Quarter seconds a frame, so that every sum below is exact.
  for (int i = 1; i <= 100; ++i) w.Advance(i * 0.25);
  EXPECT_FALSE(w.started()) << "a worker with nothing to do was started";

  // Timers set at 25 s; the frames between take the short way round.
  std::vector<int> fired;
  struct Case {
    double seconds;
    int dueFrame;  // the first frame whose clock reaches it
  };
  const Case cases[] = {{0, 101}, {2.5, 110}, {10, 140}, {0.25, 101}, {0.3, 102}};
  w.Post([&] {
    for (const Case& c : cases) w.After(c.seconds, [&, c] { fired.push_back(c.dueFrame); });
  });
  size_t count = 0;
  for (int frame = 101; frame <= 200; ++frame) {
    w.Advance(frame * 0.25);
    for (int f : fired) EXPECT_EQ(f, frame) << "a timer fired in another frame";
    count += fired.size();
    fired.clear();
  }
  EXPECT_EQ(count, std::size(cases));
  EXPECT_TRUE(w.started());
  // A timer that sets another due at once runs both in the same frame.
  std::vector<double> at;
  w.Post([&] {
    w.After(0.1, [&] {
      at.push_back(w.now());
      w.After(0, [&] { at.push_back(w.now()); });
    });
  });
  w.Advance(60.0);
  EXPECT_EQ(at, (std::vector<double>{60.0, 60.0}));
}

}  // namespace
}  // namespace tl
