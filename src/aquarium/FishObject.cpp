/*
 * Creates and recycles the fish, passing fish, lucky items, particle effects and coin bubbles, and
 * writes the coin and fish counters. The insert methods share one pattern: look for an idle object
 * in the pool, otherwise check that a template exists, build from it and add the result to the
 * pool. The pools grow here but do not shrink; an object is given back by being deactivated or,
 * for particle systems, by finishing play. Level fish take a longer path, in which spawn values
 * are drawn first, then a fish is taken or made, then its state is set afresh.
 */
#include "aquarium/FishObject.h"

#include <cstdio>
#include <cstdlib>

#include "aquarium/FishCoinBubble.h"
#include "aquarium/FishMove.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "stage/LuckyItem.h"
#include "stage/PassingFish.h"
#include "state/Data.h"

namespace tl {

namespace {
// Sum of the owned counts, wrapping like 32-bit arithmetic rather than
// overflowing on absurd stored values.
int CountSum(const std::vector<int>& l) {
  uint32_t sum = 0;
  for (int v : l) sum += static_cast<uint32_t>(v);
  return static_cast<int>(sum);
}

// 32-bit wrapping multiply-add for coin values (C++ leaves signed overflow
// undefined).
int WrapMul32(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Levels from here on pick from the effect fish templates: level 1000 is index 0 there, level 1002
// index 2.
constexpr int kSpecialFishBase = 1000;
// Also bounds the index into GameFishCoinValue_List in SetUpFish, so a size class of 6 or more is
// refused.
constexpr int kCoinClasses = 6;  // size classes 0..5 pay coins
}  // namespace

// Returns true if the request can be served. Otherwise the message goes to onBadRequest if that is
// set; without it, a debug build prints and aborts, while a release build just returns false, so
// callers must still handle the refusal. Callers pass a size of 0 to report a template that exists
// but built an unusable object.
bool FishObject::CheckIndex(int index, size_t size, const char* what, bool templateSet) {
  if (index >= 0 && static_cast<size_t>(index) < size && templateSet) return true;
  char msg[160];
  std::snprintf(msg, sizeof msg, "FishObject: no %s template for index %d (%zu templates)", what,
                index, size);
  if (onBadRequest) {
    onBadRequest(msg);
  } else {
#ifndef NDEBUG
    std::fprintf(stderr, "%s\n", msg);
    std::abort();
#endif
  }
  return false;
}

// Falls back to plain scale 1 if the data link is missing or the class lies outside the list.
float FishObject::GameFishScale(int k) const {
  if (!DataControl || k < 0 || static_cast<size_t>(k) >= DataControl->GameFishScale_List.size())
    return 1;
  return DataControl->GameFishScale_List[static_cast<size_t>(k)];
}

int FishObject::ActiveLevelFishCount() const {
  int n = 0;
  for (SceneObject* o : LevelFish_List) n += o->activeSelf() ? 1 : 0;
  return n;
}

// The three lists run in parallel: index i means the same fish in each. Add to or remove from them
// together, or the pool search would return another fish's component.
void FishObject::AddLevelFish(SceneObject* o, int level) {
  FishMove* m = o->GetComponent<FishMove>();
  LevelFish_List.push_back(o);
  LevelFishMove_List.push_back(m);
  LevelFishLevelNum_List.push_back(level);
}

// Both checks come before any random draw or pool change, so a refused request leaves the pool as
// it was. gamelevel_0_position has an effect only during a stage; in the aquarium it is ignored.
void FishObject::LevelFishInsert(int level, int GameFishLevel, bool Revive,
                                 std::optional<Vec3> gamelevel_0_position) {
  const bool special = level >= kSpecialFishBase;
  std::vector<ObjectTemplate>& templates =
      special ? EffectFishTemplate_List : LevelFishTemplate_List;
  const int index = special ? level - kSpecialFishBase : level;
  // The range test must come first, because the template lookup after it would otherwise read
  // outside the list.
  const bool templateSet = index >= 0 && static_cast<size_t>(index) < templates.size() &&
                           static_cast<bool>(templates[static_cast<size_t>(index)]);
  if (!CheckIndex(index, templates.size(), "fish", templateSet)) return;
  if (!CheckIndex(GameFishLevel, kCoinClasses, "size class", true)) return;
  fishIndex = index;

  const FishSpawn spawn = SpawnParameters(level, GameFishLevel, gamelevel_0_position);
  FishMove* m = TakeFromPool(level, templates[static_cast<size_t>(index)], spawn);
  if (!m) {
    CheckIndex(index, 0, "working fish", false);
    return;
  }
  SetUpFish(*m, level, GameFishLevel, Revive, spawn);
  insertFishMove = m;
}

// Draws position, rotation, scale, turning rate and speed range for one fish. Stage fish take
// their top speed from fishSpeed_High, which the aquarium branch overwrites with 1.5, so
// GameFishSpeed_Set has to run after the aquarium was filled and before stage fish are inserted.
FishObject::FishSpawn FishObject::SpawnParameters(int level, int GameFishLevel,
                                                  std::optional<Vec3> stageCentre) {
  const DataRecord& d = ctx_.data;
  const ViewLimits& v = ctx_.view;
  Random& rnd = ctx_.engine.random;
  FishSpawn s{};
  Vec3& p = s.position;
  if (d.GamePlaying) {
    if (stageCentre) {
      const float h = v.viewHeight_half;
      p = *stageCentre;
      // Scatters a group around its centre: with a half height of 10, up to 7 to either side and 5
      // up or down.
      p.z += rnd.Range(-0.7f * h, 0.7f * h);
      p.y += rnd.Range(-0.5f * h, 0.5f * h);
    } else {
      p.y = rnd.Range(v.downLimit, v.upLimit);
      randomInt = rnd.Flip();
      // The bands just outside the play area, left or right.
      p.z = randomInt == 1 ? rnd.Range(v.gameLeftLimit, v.leftLimit)
                           : rnd.Range(v.rightLimit, v.gameRightLimit);
    }
    p.x = rnd.Range(0, 700);
    s.scale = GameFishScale(GameFishLevel);
    s.turn = GameFishLevel == 3 ? 1.2f : GameFishLevel == 5 ? 0.7f : 2.5f;
    s.high = fishSpeed_High;
    s.low = fishSpeed_High * 0.7f;
    // Slows the bigger classes at the lower end: a top speed of 6 gives 4.2, cut to 3.4, while a
    // top speed of 4 gives 2.8 and stays.
    if (GameFishLevel >= 3 && s.low > 3.4f) s.low = 3.4f;
    fishSpeed_Low = s.low;
  } else {
    p.y = rnd.Range(v.downLimit, v.upLimit);
    p.z = rnd.Range(v.eggLeftLimit, v.eggRightLimit);
    p.x = rnd.Range(0, 700);
    fishSpeed_High = s.high = 1.5f;
    fishSpeed_Low = s.low = 0.4f;
    // Levels 74 to 78 have hand-set sizes and turning rates. The others grow slightly with level:
    // level 40 gets 1.2 and level 79, beyond the special cases, gets 1.395.
    switch (level) {
      case 74:
        s.scale = 1.5f, s.turn = 2;
        break;
      case 75:
        s.scale = 1.39f, s.turn = 2;
        break;
      case 76:
        s.scale = 1.55f, s.turn = 2;
        break;
      case 77:
        s.scale = 2.7f, s.turn = 1;
        break;
      case 78:
        s.scale = 3.3f, s.turn = 0.7f;
        break;
      default:
        s.scale = 1 + 0.005f * static_cast<float>(level), s.turn = 2.5f;
        break;
    }
  }
  // These members keep the values of the latest spawn; the fish itself is set up from the returned
  // struct.
  curveSpeed = s.turn;
  fishScale = s.scale;
  newFishPosition = p;
  const float pitch = rnd.Range(-20, 20);
  randomInt = rnd.Flip();
  s.rotation = newFishRotation = Quat::Euler(pitch, randomInt == 1 ? 180.0f : 0.0f, 0);
  return s;
}

// A hidden fish is reused only for the same level, since its model belongs to that level. Returns
// null if the template yields no object or one without a FishMove; such an object is not added to
// the pool.
FishMove* FishObject::TakeFromPool(int level, const ObjectTemplate& make, const FishSpawn& spawn) {
  for (size_t i = 0; i < LevelFish_List.size(); ++i) {
    SceneObject* o = LevelFish_List[i];
    if (o->activeSelf() || LevelFishLevelNum_List[i] != level) continue;
    o->SetActive(true);
    o->SetPosition(spawn.position);
    o->SetRotation(spawn.rotation);
    return LevelFishMove_List[i];
  }
  SceneObject* o = make(spawn.position, spawn.rotation);
  FishMove* m = o ? o->GetComponent<FishMove>() : nullptr;
  if (!m) return nullptr;
  // Must be set before SetUpFish, whose ScaleSet call measures this box. A reused fish still has
  // its links.
  m->CollisionBoxObject = o->GetComponent<BoxCollider>();
  m->fishObject = this;
  AddLevelFish(o, level);
  return m;
}

// A reused fish carries the state of its last life, so size, speeds, flags and effects are all
// written again here, for new and reused fish alike.
void FishObject::SetUpFish(FishMove& m, int level, int GameFishLevel, bool Revive,
                           const FishSpawn& spawn) {
  Random& rnd = ctx_.engine.random;
  m.ScaleSet(spawn.scale);
  m.beEatenIng = false;
  m.Revive = Revive;
  m.fishLevel = level;
  m.gameFishLevel = GameFishLevel;
  m.Speed_High = spawn.high;
  m.Speed_Low = spawn.low;
  // Starting at the target speed avoids a visible speeding-up right after the spawn.
  m.Speed = m.SpeedNow = rnd.Range(spawn.low, spawn.high);
  m.Elec_Particle_Remove();
  m.Catched_Particle_Remove();
  m.fishEachCoinValue = GameFishCoinValue_List[GameFishLevel];
  m.MoveRight = rnd.Flip() == 0;
  m.UpDownValue = rnd.Range(-20, 20);
  m.curveSpeed = spawn.turn;
}

void FishObject::GameFishSpeed_Set(int /*GameFishLevel*/) {
  const float p = static_cast<float>(ctx_.data.GamePlayFishLevel);
  fishSpeed_High = p / 78.0f * 2.7f + 3.5f;
  PassFish_Type0_Speed = p / 78.0f * 4.0f + 6.0f;
}

// Derives the coin values from that of class 1. With v = 10, class 0 pays 5, class 1 pays 10,
// class 3 pays 15 and class 5 pays 20; classes 2 and 4 are not changed here. Halves are cut off,
// so v = 5 gives class 0 a value of 2.
void FishObject::GameFishCoinValueList_Set(int v) {
  const int twice = WrapMul32(v, 2);
  GameFishCoinValue_List[1] = v;
  GameFishCoinValue_List[0] = v / 2;
  GameFishCoinValue_List[5] = twice;
  GameFishCoinValue_List[3] =
      static_cast<int>(static_cast<uint32_t>(v) + static_cast<uint32_t>(twice)) / 2;
}

// Reuse is by colour, as each colour has its own template; the type may change between uses and is
// applied through Fish_Initialization. Returns null if no usable fish could be made.
SceneObject* FishObject::PassFishInstanceGet(int type, int color_Num, Vec3 position,
                                             Quat rotation) {
  const bool set = color_Num >= 0 &&
                   static_cast<size_t>(color_Num) < PassFishTemplate_List.size() &&
                   static_cast<bool>(PassFishTemplate_List[static_cast<size_t>(color_Num)]);
  if (!CheckIndex(color_Num, PassFishTemplate_List.size(), "passing fish", set)) return nullptr;
  for (size_t i = 0; i < PassFish_List.size(); ++i) {
    SceneObject* o = PassFish_List[i];
    if (o->activeSelf() || PassFishClass_List[i]->ColorNum != color_Num) continue;
    o->SetPosition(position);
    o->SetRotation(rotation);
    // Initialised while still hidden, so the fish does not become active with the state of its
    // last run.
    PassFishClass_List[i]->Fish_Initialization(type);
    o->SetActive(true);
    return o;
  }
  SceneObject* o = PassFishTemplate_List[static_cast<size_t>(color_Num)](position, rotation);
  PassingFish* pf = o ? o->GetComponent<PassingFish>() : nullptr;
  if (!pf) {
    CheckIndex(color_Num, 0, "working passing fish", false);
    return nullptr;
  }
  // The links and colour are in place before Fish_Initialization runs below.
  pf->fishObject = this;
  pf->ani = o->Child(0) ? o->Child(0)->GetComponent<Animation>() : nullptr;
  pf->CollisionBoxObject = o->GetComponent<BoxCollider>();
  pf->ColorNum = color_Num;
  PassFish_List.push_back(o);
  PassFishClass_List.push_back(pf);
  pf->Fish_Initialization(type);
  return o;
}

// Any hidden item will do, whatever type it had before, because the type is passed in again on
// insertion.
void FishObject::LuckItem_Insert(int type) {
  for (LuckyItem* item : LuckyItemClassList) {
    if (item->ActiveSelf()) continue;
    item->InseartLuckyItem(type);
    return;
  }
  if (!CheckIndex(0, 1, "lucky item", static_cast<bool>(LuckyItem_Template))) return;
  SceneObject* o = LuckyItem_Template({}, Quat::Identity());
  LuckyItem* item = o ? o->GetComponent<LuckyItem>() : nullptr;
  if (!item) {
    CheckIndex(0, 0, "working lucky item", false);
    return;
  }
  // Set once, when the item is made; reused items keep these links.
  item->fishObject = this;
  item->uiControl = uiControl.ptr();
  item->sound = sound.ptr();
  LuckyItemClassList.push_back(item);
  item->InseartLuckyItem(type);
}

// s is the fish's scaled collider size. Its height sets both x and y of the effect and its length
// sets z: a height of 1.35 and a length of 2.7 give a scale of (1, 1, 2).
SceneObject* FishObject::elecParticleInstanceGet(SceneObject* targetFish, Vec3 s) {
  if (!targetFish) return nullptr;
  const Vec3 scale{s.y / 1.35f, s.y / 1.35f, s.z / 1.35f};
  const Vec3 pos = targetFish->position();
  const Quat rot = targetFish->rotation();
  for (SceneObject* o : elecParticleList) {
    if (o->activeSelf()) continue;
    o->SetPosition(pos);
    o->SetRotation(rot);
    o->localScale = scale;
    o->SetActive(true);
    return o;
  }
  if (!CheckIndex(0, 1, "stun effect", static_cast<bool>(elecParticle_Template))) return nullptr;
  SceneObject* o = elecParticle_Template(pos, rot);
  if (!o) return nullptr;
  o->localScale = scale;
  elecParticleList.push_back(o);
  return o;
}

SceneObject* FishObject::catchedParticleInstanceGet(float Z_Half, Vec3 targetFishPosition) {
  // Slightly less than the fish's half length: 0.55 gives a marker scale of 0.5.
  const float k = Z_Half - 0.05f;
  for (SceneObject* o : catchedParticleList) {
    if (o->activeSelf()) continue;
    o->SetPosition(targetFishPosition);
    o->localScale = {k, k, k};
    o->SetActive(true);
    return o;
  }
  if (!CheckIndex(0, 1, "caught marker", static_cast<bool>(catchedParticle_Template)))
    return nullptr;
  SceneObject* o = catchedParticle_Template(targetFishPosition, Quat::Identity());
  if (!o) return nullptr;
  o->localScale = {k, k, k};
  catchedParticleList.push_back(o);
  return o;
}

// A puff counts as free once it has stopped playing, so nobody has to hand it back. A caller that
// keeps the pointer should drop it when play ends, as FishMove::Update does, because the puff may
// then be given to another fish.
ParticleSystem* FishObject::AppearParticleInstanceGet(Vec3 position, float scale) {
  const Vec3 at{position.x, position.y - 0.15f, position.z};
  const float k = 0.2f * scale;
  for (ParticleSystem* ps : AppearParticleList) {
    if (ps->IsPlaying()) continue;
    ps->gameObject().SetPosition(at);
    ps->gameObject().localScale = {k, k, k};
    ps->Play();
    return ps;
  }
  if (!CheckIndex(0, 1, "appear puff", static_cast<bool>(appearParticle_Template))) return nullptr;
  // The rotation is given only here; a reused puff keeps it.
  SceneObject* o = appearParticle_Template(at, Quat::Euler(-90, 0, 0));
  ParticleSystem* ps = o ? o->GetComponent<ParticleSystem>() : nullptr;
  if (!ps) return nullptr;
  o->localScale = {k, k, k};
  ps->Play();
  AppearParticleList.push_back(ps);
  return ps;
}

void FishObject::Hit_ParticleInstanceSet(Vec3 position) {
  for (ParticleSystem* ps : Hit_ParticleList) {
    if (ps->IsPlaying()) continue;
    ps->gameObject().SetPosition(position);
    ps->Play();
    return;
  }
  // New effects cycle through four templates by pool size: the first four use 0, 1, 2 and 3, the
  // fifth uses 0 again. Reuse takes the first idle effect, whichever template it came from.
  const size_t n = Hit_ParticleList.size() % 4;
  const bool set =
      n < Hit_Particle_Template_List.size() && static_cast<bool>(Hit_Particle_Template_List[n]);
  if (!CheckIndex(static_cast<int>(n), Hit_Particle_Template_List.size(), "hit effect", set))
    return;
  SceneObject* o = Hit_Particle_Template_List[n](position, Quat::Identity());
  ParticleSystem* ps = o ? o->GetComponent<ParticleSystem>() : nullptr;
  if (!ps) return;
  ps->Play();
  Hit_ParticleList.push_back(ps);
}

void FishObject::InsertFishCoinBubble(Vec3 FishCoinBubblePosition, int FishCoinValue) {
  if (ctx_.data.FullSizeScreen) return;
  // Room enough for any 32-bit value: sign, digits and terminator need at most 13 characters.
  char text[16];
  std::snprintf(text, sizeof text, "+%d", FishCoinValue);
  for (size_t i = 0; i < FishCoinBubble_List.size(); ++i) {
    SceneObject* o = FishCoinBubble_List[i];
    if (o->activeSelf()) continue;
    o->SetPosition(FishCoinBubblePosition);
    if (TextMesh* t = FishCoinBubbleClass_List[i]->ValueText) t->text = text;
    o->SetActive(true);
    return;
  }
  if (!CheckIndex(0, 1, "coin bubble", static_cast<bool>(FishCoinBubbleTemplate))) return;
  SceneObject* o = FishCoinBubbleTemplate(FishCoinBubblePosition, Quat::Identity());
  FishCoinBubble* b = o ? o->GetComponent<FishCoinBubble>() : nullptr;
  if (!b) return;
  if (b->ValueText) b->ValueText->text = text;
  FishCoinBubble_List.push_back(o);
  FishCoinBubbleClass_List.push_back(b);
}

void FishObject::Start() {
  // The aquarium menu's count, from the loaded record; fishCountNow is left
  // to FishCountUI_Set.
  const int count = CountSum(ctx_.data.FishLevelCount_List);
  const int limit = ctx_.data.fishcountLimit;
  FishCountTxt->text = std::to_string(count) + " / " + std::to_string(limit);
  FishCountProgress->fillAmount =
      limit != 0 ? static_cast<float>(count) / static_cast<float>(limit) : 0.0f;
  FishCoinUI_Set();
}

// Shows the coins in two parts, split at 10000: 123456 becomes 12 and 3456. From 100000000 on, the
// upper part is fixed at "9999+" while the lower part still shows the true remainder.
void FishObject::FishCoinUI_Set() {
  DataRecord& d = ctx_.data;
  // This changes the record, not just the display: a negative count becomes the largest 64-bit
  // value.
  if (d.fishCoin < 0) d.fishCoin = INT64_MAX;
  const int64_t coins = d.fishCoin;
  fishCoin_quotient = coins / 10000;
  fishCoin_remainder = coins % 10000;
  std::string upper;
  if (coins >= 100000000)
    upper = "9999+";
  else if (coins >= 10000)
    upper = std::to_string(fishCoin_quotient);
  if (FishCoinTextUIList[1]) FishCoinTextUIList[1]->text = upper;
  if (FishCoinTextUIList[0]) FishCoinTextUIList[0]->text = std::to_string(fishCoin_remainder);
  // Below 10000 the upper part is empty, so its group is hidden; otherwise the coin group moves
  // over and the box widens by the same amount.
  const bool diamonds = !upper.empty();
  if (FishCoinDiamondGroup) FishCoinDiamondGroup->SetActive(diamonds);
  if (FishCoinGroup) FishCoinGroup->anchoredPosition.x = diamonds ? kDiamondGroupWidth : 0;
  if (FishCoinBox) FishCoinBox->sizeDelta.x = kCoinGroupWidth + (diamonds ? kDiamondGroupWidth : 0);
}

// Updates both places that show the count and skips missing elements. A count of 250 with a limit
// of 500 gives "250 / 500" and a fill of 0.5; a zero limit gives 0 instead of a division by zero.
// The fill is not clamped here, so a count above the limit goes past 1.
void FishObject::ShowCount(int count) {
  const int limit = ctx_.data.fishcountLimit;
  const std::string text = std::to_string(count) + " / " + std::to_string(limit);
  const float fill = limit != 0 ? static_cast<float>(count) / static_cast<float>(limit) : 0.0f;
  for (UiText* t : {FishCountTxt.ptr(), MyFish_MenuFishCountTxt.ptr()})
    if (t) t->text = text;
  for (UiImage* i : {FishCountProgress.ptr(), MyFish_MenuFishCountProgress.ptr()})
    if (i) i->fillAmount = fill;
}

// Recounts from the owned list and stores the sum in the record before showing it, so call this
// after the list changes.
void FishObject::FishCountUI_Set() {
  FishCount = CountSum(ctx_.data.FishLevelCount_List);
  ctx_.data.fishCountNow = FishCount;
  ShowCount(FishCount);
}

}  // namespace tl
