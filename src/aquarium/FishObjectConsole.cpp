// Console names of the fish population: fields, operations and pool views.
#include <cmath>

#include "aquarium/FishCoinBubble.h"
#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "platform/Camera.h"
#include "stage/LuckyItem.h"

namespace tl {

namespace {

// Counts the pool members in use: a scene object by its own active flag, a particle system by
// whether it is playing, and a component through the object it sits on.
template <class T>
Json CountActive(const std::vector<T*>& list) {
  int n = 0;
  for (T* t : list) {
    if constexpr (std::is_same_v<T, SceneObject>)
      n += t->activeSelf() ? 1 : 0;
    else if constexpr (std::is_same_v<T, ParticleSystem>)
      n += t->IsPlaying() ? 1 : 0;
    else
      n += t->gameObject().activeSelf() ? 1 : 0;
  }
  return Json(n);
}

// These overloads, with the FromJson set below, let the generic field binder of the FishMove names
// pick a conversion from the member's type alone. A Vec3 goes through Vec3Json and reads back
// through ArgVec3.
Json ToJson(bool v) { return Json(v); }
Json ToJson(int v) { return Json(v); }
Json ToJson(float v) { return Json(v); }
Json ToJson(Vec3 v) { return Vec3Json(v); }
// The type is tested before v is touched, so a wrong value ends in a ConsoleError and the bound
// member keeps what it had.
void FromJson(const Json& j, bool& v) {
  if (!j.is_boolean()) throw ConsoleError("expected true or false");
  v = j.get<bool>();
}
// Stricter than the float version: 2.5 is refused here instead of being cut to 2, while the float
// version accepts whole numbers too.
void FromJson(const Json& j, int& v) {
  if (!j.is_number_integer()) throw ConsoleError("expected an integer");
  v = j.get<int>();
}
void FromJson(const Json& j, float& v) {
  if (!j.is_number()) throw ConsoleError("expected a number");
  v = j.get<float>();
}
void FromJson(const Json& j, Vec3& v) { v = ArgVec3({j}, 0); }

// A missing argument and an explicit null both mean no position. LevelFishInsert then receives an
// empty optional, which stays distinct from a real centre at the origin.
std::optional<Vec3> OptionalVec3(const Args& a, size_t i) {
  if (!HasArg(a, i) || a[i].is_null()) return std::nullopt;
  return ArgVec3(a, i);
}

}  // namespace

// The FishMove.* names: the fish of the pool selected by
// FishObject.selectedFish.
void FishObject::RegisterSelectedFish(Registry& r) {
  // Finds the fish afresh on each use, because selectedFish can change and the pool can grow
  // between calls. The negative test comes before the cast to size_t, which would turn -1 into a
  // huge index. With three fish in the pool, 0 to 2 are accepted and 3 throws.
  auto selected = [this]() -> FishMove& {
    if (selectedFish < 0 || static_cast<size_t>(selectedFish) >= LevelFishMove_List.size())
      throw ConsoleError("FishObject.selectedFish " + std::to_string(selectedFish) +
                         " is not in the pool of " + std::to_string(LevelFishMove_List.size()));
    return *LevelFishMove_List[static_cast<size_t>(selectedFish)];
  };
  // Binds one data member under its own name for whichever fish is selected at the time of the
  // read or write. The inner lambdas copy selected and member, so they stay valid after this
  // function returns; capturing them by reference would leave them dangling.
  auto field = [&](const char* name, auto FishMove::*member) {
    r.AddField(
        std::string("FishMove.") + name, [selected, member] { return ToJson(selected().*member); },
        [selected, member](const Json& j) { FromJson(j, selected().*member); });
  };
  field("Revive", &FishMove::Revive);
  field("fishLevel", &FishMove::fishLevel);
  field("gameFishLevel", &FishMove::gameFishLevel);
  field("fishEachCoinValue", &FishMove::fishEachCoinValue);
  field("escape", &FishMove::escape);
  field("MyCollisionBoxSize", &FishMove::MyCollisionBoxSize);
  field("MoveRight", &FishMove::MoveRight);
  field("UpDownValue", &FishMove::UpDownValue);
  field("updataLeftTime", &FishMove::updataLeftTime);
  field("Speed", &FishMove::Speed);
  field("Speed_High", &FishMove::Speed_High);
  field("Speed_Low", &FishMove::Speed_Low);
  field("SpeedNow", &FishMove::SpeedNow);
  field("Z_Half", &FishMove::Z_Half);
  field("Y_Half", &FishMove::Y_Half);
  field("speedRandomLeftTime", &FishMove::speedRandomLeftTime);
  field("xRandomLeftTime", &FishMove::xRandomLeftTime);
  field("turnRandomLeftTime", &FishMove::turnRandomLeftTime);
  field("curveSpeed", &FishMove::curveSpeed);
  field("ScaleOrg", &FishMove::ScaleOrg);
  field("beEatenIng", &FishMove::beEatenIng);
  field("beEatenTotalTime", &FishMove::beEatenTotalTime);
  field("beEatenUnit", &FishMove::beEatenUnit);
  field("beEatenToPosition", &FishMove::beEatenToPosition);
  field("EatFishZ_Half", &FishMove::EatFishZ_Half);
  field("EatFish_WhaleCheck", &FishMove::EatFish_WhaleCheck);
  field("EatenScaleSmall_Check", &FishMove::EatenScaleSmall_Check);
  field("catchCheckPoint", &FishMove::catchCheckPoint);
  field("Elec_Particle_leftTime", &FishMove::Elec_Particle_leftTime);
  field("toEatingDistance", &FishMove::toEatingDistance);
  r.BindReadOnly("FishMove.Elec_Particle",
                 [selected] { return Json(selected().Elec_Particle != nullptr); });
  r.BindReadOnly("FishMove.Catched_Particle",
                 [selected] { return Json(selected().Catched_Particle != nullptr); });
  // The fish object's transform.
  r.BindPosition("FishMove.position", [selected] { return &selected().gameObject(); });
  // The object's rotation is a quaternion, while the console speaks Euler angles. One orientation
  // has several sets of angles, so a read may return other numbers than those just written.
  r.AddField(
      "FishMove.rotation",
      [selected] { return Vec3Json(selected().gameObject().rotation().EulerAngles()); },
      [selected](const Json& j) {
        selected().gameObject().SetRotation(Quat::Euler(ArgVec3({j}, 0)));
      });
  r.BindReadOnly("FishMove.scale",
                 [selected] { return Json(selected().gameObject().localScale.x); });
  // Takes methods without arguments or result. The fish is looked up when the action runs, not
  // when it is registered, so a bad selection is reported at that point.
  auto op = [&](const char* name, void (FishMove::*fn)()) {
    r.AddAction(std::string("FishMove.") + name, [selected, fn] { (selected().*fn)(); });
  };
  op("Fish_Initialization", &FishMove::Fish_Initialization);
  op("RemoveGameFish", &FishMove::RemoveGameFish);
  op("CatchFish", &FishMove::CatchFish);
  op("Elec_Particle_Set", &FishMove::Elec_Particle_Set);
  op("Elec_Particle_Remove", &FishMove::Elec_Particle_Remove);
  op("Catched_Particle_Set", &FishMove::Catched_Particle_Set);
  op("Catched_Particle_Remove", &FishMove::Catched_Particle_Remove);
  r.AddProc("FishMove.ScaleSet",
            [selected](const Args& a) { selected().ScaleSet(ArgFloat(a, 0)); });
  // Unlike the names above, a selection outside the pool gives nullptr here instead of an error,
  // so asking for the object of an empty pool does not throw.
  r.AddObject("FishObject.LevelFish_List.selected", [this]() -> SceneObject* {
    if (selectedFish < 0 || static_cast<size_t>(selectedFish) >= LevelFish_List.size())
      return nullptr;
    return LevelFish_List[static_cast<size_t>(selectedFish)];
  });
}

// Publishes the whole class to the console. The bindings hold this object's address and read its
// lists when asked, so they show the current state, and the object must stay alive as long as the
// registry is used.
void FishObject::Register(Registry& r) {
  RegisterSelectedFish(r);
  r.Bind("FishObject.selectedFish", selectedFish);
  BindActions(r, "FishObject", *this,
              {TL_ACTION(FishObject, FishCoinUI_Set, "show the purse's coins on the coin display"),
               TL_ACTION(FishObject, FishCountUI_Set)});
  BindMembers(r, "FishObject", *this,
              {TL_FIELD(FishObject, FishCount), TL_FIELD(FishObject, fishCoin_quotient),
               TL_FIELD(FishObject, fishCoin_remainder)});
  // A text that is not wired shows as an empty string, so the array keeps its length of two and
  // the ten-thousands stay at index 1.
  r.BindReadOnly("FishObject.FishCoinTextUIList", [this] {
    Json a = Json::array();
    for (UiText* t : FishCoinTextUIList) a.push_back(t ? t->text : "");
    return a;
  });
  r.BindReadOnly("FishObject.FishCountTxt", [this] { return Json(FishCountTxt->text); });
  r.BindReadOnly("FishObject.MyFish_MenuFishCountTxt",
                 [this] { return Json(MyFish_MenuFishCountTxt->text); });

  r.BindReadOnly("FishObject.GameFishCoinValue_List", [this] {
    Json a = Json::array();
    for (int v : GameFishCoinValue_List) a.push_back(v);
    return a;
  });
  BindMembers(r, "FishObject", *this,
              {TL_FIELD(FishObject, fishSpeed_High), TL_FIELD(FishObject, fishSpeed_Low),
               TL_FIELD(FishObject, curveSpeed), TL_FIELD(FishObject, fishScale),
               TL_FIELD(FishObject, PassFish_Type0_Speed), TL_FIELD(FishObject, fishIndex),
               TL_FIELD(FishObject, newFishPosition), TL_FIELD(FishObject, randomInt),
               TL_FIELD(FishObject, rightTemp)});
  r.BindReadOnly("FishObject.newFishRotation",
                 [this] { return Vec3Json(newFishRotation.EulerAngles()); });

  // Pool views: size, members in use, and the level of each fish.
  r.BindReadOnly("FishObject.LevelFish_List.count", [this] { return Json(LevelFish_List.size()); });
  r.BindReadOnly("FishObject.LevelFish_List.active",
                 [this] { return CountActive(LevelFish_List); });
  // Where the fish in use are on the screen, [x, y] in pixels from the
  // bottom left, for checks of what is drawn there.
  r.BindReadOnly("FishObject.LevelFish_List.screen", [this] {
    Json list = Json::array();
    const Camera* cam = ctx_.engine.mainCamera;
    // This list asks activeInHierarchy, while the active count above asks activeSelf, so a fish
    // under a hidden parent is counted there but missing here. Without a main camera the list is
    // empty.
    for (SceneObject* o : LevelFish_List)
      if (cam && o->activeInHierarchy()) {
        const Vec3 p = cam->WorldToScreenPoint(o->position());
        // Rounds to the nearest pixel. Points outside the screen are not filtered out, so
        // coordinates can be negative or larger than the screen.
        list.push_back(Json::array({std::lround(p.x), std::lround(p.y)}));
      }
    return list;
  });
  r.BindReadOnly("FishObject.LevelFishLevelNum_List",
                 [this] { return Json(LevelFishLevelNum_List); });
  r.BindReadOnly("FishObject.LevelFishTemplate_List.count",
                 [this] { return Json(LevelFishTemplate_List.size()); });
  r.BindReadOnly("FishObject.EffectFishTemplate_List.count",
                 [this] { return Json(EffectFishTemplate_List.size()); });
  r.BindReadOnly("FishObject.PassFish_List.count", [this] { return Json(PassFish_List.size()); });
  r.BindReadOnly("FishObject.PassFish_List.active", [this] { return CountActive(PassFish_List); });
  r.BindReadOnly("FishObject.LuckyItemClassList.count",
                 [this] { return Json(LuckyItemClassList.size()); });
  r.BindReadOnly("FishObject.LuckyItemClassList.active",
                 [this] { return CountActive(LuckyItemClassList); });
  r.BindReadOnly("FishObject.elecParticleList.count",
                 [this] { return Json(elecParticleList.size()); });
  r.BindReadOnly("FishObject.elecParticleList.active",
                 [this] { return CountActive(elecParticleList); });
  r.BindReadOnly("FishObject.catchedParticleList.count",
                 [this] { return Json(catchedParticleList.size()); });
  r.BindReadOnly("FishObject.catchedParticleList.active",
                 [this] { return CountActive(catchedParticleList); });
  r.BindReadOnly("FishObject.AppearParticleList.count",
                 [this] { return Json(AppearParticleList.size()); });
  r.BindReadOnly("FishObject.AppearParticleList.active",
                 [this] { return CountActive(AppearParticleList); });
  r.BindReadOnly("FishObject.Hit_ParticleList.count",
                 [this] { return Json(Hit_ParticleList.size()); });
  r.BindReadOnly("FishObject.Hit_ParticleList.active",
                 [this] { return CountActive(Hit_ParticleList); });
  r.BindReadOnly("FishObject.FishCoinBubble_List.count",
                 [this] { return Json(FishCoinBubble_List.size()); });
  r.BindReadOnly("FishObject.FishCoinBubble_List.active",
                 [this] { return CountActive(FishCoinBubble_List); });
  // True when every active fish is inside the swimming zone of the record.
  r.BindReadOnly("FishObject.ActiveFishInsideLimits", [this] {
    const ViewLimits& v = ctx_.view;
    for (SceneObject* o : LevelFish_List) {
      if (!o->activeSelf()) continue;
      Vec3 p = o->position();
      // The zone spans world z from left to right and world y from down to up; x is not tested. A
      // fish exactly on a limit counts as inside, and the first one outside settles the answer.
      if (p.z < v.leftLimit || p.z > v.rightLimit || p.y < v.downLimit || p.y > v.upLimit)
        return Json(false);
    }
    // An empty pool, or one with only resting fish, also ends here and gives true.
    return Json(true);
  });

  // Operations. A bad template index from the console is an error message,
  // never a request.
  r.AddProc("FishObject.LevelFishInsert", [this](const Args& a) {
    const int level = ArgInt(a, 0), cls = ArgInt(a, 1);
    const bool special = level >= 1000;
    const auto& list = special ? EffectFishTemplate_List : LevelFishTemplate_List;
    // Special fish have their own list that starts at level 1000: level 1003 asks for entry 3
    // there, whereas 999 is still looked up as entry 999 of the ordinary list. The signed 64-bit
    // index keeps a negative level negative, so the test below can refuse it.
    const int64_t index = special ? int64_t{level} - 1000 : level;
    if (index < 0 || index >= static_cast<int64_t>(list.size()) ||
        !list[static_cast<size_t>(index)])
      throw ConsoleError("no fish template for level " + std::to_string(level));
    if (cls < 0 || cls > 5) throw ConsoleError("size class must be 0..5");
    LevelFishInsert(level, cls, HasArg(a, 2) ? ArgBool(a, 2) : true, OptionalVec3(a, 3));
  });
  r.AddProc("FishObject.GameFishSpeed_Set",
            [this](const Args& a) { GameFishSpeed_Set(ArgInt(a, 0)); });
  r.AddProc("FishObject.GameFishCoinValueList_Set",
            [this](const Args& a) { GameFishCoinValueList_Set(ArgInt(a, 0)); });
  r.AddProc("FishObject.PassFishInstanceGet", [this](const Args& a) {
    // The colour is the second argument but is checked first, since it indexes the template list.
    // Omitted position and rotation fall back to a default Vec3 and no rotation; a given rotation
    // is in Euler angles.
    const int color = ArgInt(a, 1);
    if (color < 0 || static_cast<size_t>(color) >= PassFishTemplate_List.size())
      throw ConsoleError("no passing-fish template for colour " + std::to_string(color));
    PassFishInstanceGet(ArgInt(a, 0), color, HasArg(a, 2) ? ArgVec3(a, 2) : Vec3{},
                        HasArg(a, 3) ? Quat::Euler(ArgVec3(a, 3)) : Quat::Identity());
  });
  r.AddProc("FishObject.LuckItem_Insert", [this](const Args& a) { LuckItem_Insert(ArgInt(a, 0)); });
  // The returned effect can be dropped, because the pool keeps every member it creates.
  r.AddProc("FishObject.catchedParticleInstanceGet",
            [this](const Args& a) { catchedParticleInstanceGet(ArgFloat(a, 0), ArgVec3(a, 1)); });
  r.AddProc("FishObject.AppearParticleInstanceGet",
            [this](const Args& a) { AppearParticleInstanceGet(ArgVec3(a, 0), ArgFloat(a, 1)); });
  r.AddProc("FishObject.Hit_ParticleInstanceSet",
            [this](const Args& a) { Hit_ParticleInstanceSet(ArgVec3(a, 0)); });
  r.AddProc("FishObject.InsertFishCoinBubble",
            [this](const Args& a) { InsertFishCoinBubble(ArgVec3(a, 0), ArgInt(a, 1)); });
  r.AddObject("FishObject", [this] { return &gameObject(); });
  r.AddObject("FishObject.Whale_Game", [this] { return whaleObject.ptr(); });
}

}  // namespace tl
