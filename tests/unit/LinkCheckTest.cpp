/*
 * Builds a whole game over an in-memory store and walks its scene to see that the links between
 * components are set. One test wants no unset link in a fresh scene; the other clears a single
 * link and expects both the check and the attempt to follow it to give its name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"
#include "app/Game.h"
#include "scene/LinkCheck.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"

namespace tl {
namespace {

struct LinkGame {
  LinkGame() {
    GameOptions o;
    o.dataDir = dir.str();
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>());
  }
  // Declared before game, so the directory is destroyed after the game that was given its path.
  test::TempDir dir;
  std::unique_ptr<Game> game;
};

TEST(LinkCheck, EveryComponentLinkIsSetOnceTheSceneIsBuilt) {
  LinkGame g;
  size_t links = 0;
  for (const auto& o : g.game->engine().scene.objects())
    for (const auto& c : o->components()) links += c->links().size();
  // Without this, a scene whose components list no links would pass, as nothing could be reported
  // unset.
  EXPECT_GT(links, 0u);
  for (const UnsetLink& u : UnsetLinks(g.game->engine()))
    ADD_FAILURE() << u.link << " on " << u.object << " is not set";
}

// A link the wiring forgot is named by the check, and following it throws
// with its name instead of skipping the work.
TEST(LinkCheck, AnUnsetLinkIsNamedByTheCheckAndWhenFollowed) {
  LinkGame g;
  Engine& e = g.game->engine();
  Data& data = *g.game->scene().data;
  data.whaleGame = nullptr;
  const std::vector<UnsetLink> unset = UnsetLinks(e);
  ASSERT_EQ(unset.size(), 1u);
  EXPECT_EQ(unset[0].link, "Data.whaleGame");
  EXPECT_EQ(unset[0].object, "Data");
  try {
    data.whaleGame->ScaleSet(3);
    ADD_FAILURE() << "an unset link was followed";
  } catch (const std::logic_error& ex) {
    EXPECT_NE(std::string(ex.what()).find("Data.whaleGame"), std::string::npos) << ex.what();
  }
#ifndef NDEBUG
  // Debug builds throw here; builds with NDEBUG write the link to stderr and carry on.
  EXPECT_THROW(CheckLinks(e), std::logic_error);
#else
  testing::internal::CaptureStderr();
  CheckLinks(e);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Data.whaleGame (on Data)"),
            std::string::npos);
#endif
}

}  // namespace
}  // namespace tl
