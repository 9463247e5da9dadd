#pragma once
// How the two stand-in video networks behave: whether they have a video,
// how long a load takes, whether a show fails. The defaults give both
// networks a video. Read from the environment at start-up and changeable
// from the console (Video.*) while the game runs.
#include <string>

namespace tl {

struct VideoNetworkSettings {
  // The network has videos: a first-network load ending now succeeds (else
  // it fails); the second network's placement is ready once prepared.
  bool fill = true;
  float loadSeconds = 1.5f;  // game seconds from a load request to its result
  bool showFails = false;    // a show ends at once, failed, without a clip
};

struct VideoSettings {
  bool off = false;  // no videos at all: neither network is ever ready
  VideoNetworkSettings first, second;
  float clipSeconds = 15;  // length of the clip a show plays

  // TIDELORN_VIDEO=off turns videos off. TIDELORN_VIDEO1 / TIDELORN_VIDEO2
  // take fill, nofill or showfail for the first / second network;
  // TIDELORN_VIDEO1_LOAD / TIDELORN_VIDEO2_LOAD a load time in seconds;
  // TIDELORN_VIDEO_CLIP the clip's length in seconds. Values that do not
  // parse leave the default.
  static VideoSettings FromEnvironment();
};

}  // namespace tl
