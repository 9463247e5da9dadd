// The power-ups of the player's fish: magnet, shield, escort fish, bombs, the
// extra-life display, their timers and the button views.
#include <cmath>
#include <string>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "platform/Camera.h"
#include "stage/PassingFish.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

// Whale_Game.cpp has its own constant of this name; the bite and the bomb agree on electric fish
// only while both hold the same value.
constexpr int kElectricFishLevel = 1000;

// Ring fill and stock text of a timed power-up.
void TimedView(UiImage* ring, UiText* count, float left, float full, int stock) {
  // A timer at -1 is off and empties the ring, and a full time of 0 or less must not reach the
  // division. With 3.5 of 7 seconds left the fill is 0.5.
  if (ring) ring->fillAmount = left < 0 || full <= 0 ? 0.0f : left / full;
  if (count) count->text = stock > 0 ? std::to_string(stock) : std::string();
}

// Stock text of a power-up without a timer; the ring shows while stock remains.
void StockView(UiImage* ring, UiText* count, int stock) {
  if (count) count->text = stock > 0 ? std::to_string(stock) : std::string();
  if (ring) ring->gameObject().SetActive(stock > 0);
}

void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// Each block counts only while its time is above 0, drops the outer parts or side escorts first,
// and calls its Off method at the end. Off sets the time to -1, so the end comes once per use, and
// redraws the ring, which a last step past 0 would leave with a negative fill.
void Whale_Game::PowerUpTimers(float dt) {
  if (Magnet_Effect_LeftTime > 0) {
    Magnet_Effect_LeftTime -= dt;
    Magnet_Ring_Image->fillAmount = Magnet_Effect_LeftTime / Magnet_Effect_full_time;
    if (Magnet_Effect_LeftTime < 2 && Magnet_Effect_Object_Bic &&
        Magnet_Effect_Object_Bic->activeSelf())
      Magnet_Effect_Object_Bic->SetActive(false);
    if (Magnet_Effect_LeftTime <= 0) Magnet_Effect_Off();
  }
  if (Defense_Effect_LeftTime > 0) {
    Defense_Effect_LeftTime -= dt;
    Defense_Ring_Image->fillAmount = Defense_Effect_LeftTime / Defense_Effect_full_time;
    // Part 0 stands for all the outer parts. Defense_Effect_Object_Set hides them below 3 s, so a
    // call under 2.5 s is sure to do it; with a limit there lower than 2.5, this call would repeat
    // every frame until that limit was reached.
    if (Defense_Effect_LeftTime < 2.5f && !Defense_Effect_Object_Bic_List.empty() &&
        Defense_Effect_Object_Bic_List[0] && Defense_Effect_Object_Bic_List[0]->activeSelf())
      Defense_Effect_Object_Set();
    if (Defense_Effect_LeftTime <= 0) Defense_Effect_Off();
  }
  if (DefencePassingFish_LeftTime > 0) {
    // Comes before any release below, and before Swim, so the escorts are placed around the
    // position the fish had before this frame's move.
    DefencePassingFish_Position_Set();
    DefencePassingFish_LeftTime -= dt;
    D_PassFish_Ring_Image->fillAmount = DefencePassingFish_LeftTime / DefencePassingFish_full_time;
    // The release empties slot 1, so this test keeps it from running again; the front escort stays
    // until the time is up.
    if (DefencePassingFish_LeftTime < 2.5f && DefencePassingFish_List[1])
      DefencePassingFish_Off(false);
    if (DefencePassingFish_LeftTime <= 0) DefencePassingFish_Off(true);
  }
}

void Whale_Game::Magnet_Effect_OnClick() {
  int& stock = ctx_.data.Magnet_Effect_Count;
  // More than 2 s left refuses the press; a timer at -1 passes. The new magnet does not add to the
  // old one: with 1.5 s left and a full time of 7 the timer goes to 7, not 8.5.
  if (!(Magnet_Effect_LeftTime <= 2) || stock <= 0) return;
  stock -= 1;
  Magnet_Effect_BtnView_Set();
  Magnet_Effect_On();
}

void Whale_Game::Defense_Effect_OnClick() {
  int& stock = ctx_.data.Defense_Effect_Count;
  // The same 2.5 s as in PowerUpTimers, so a new shield can be used once the outer parts are gone;
  // keep the two equal.
  if (!(Defense_Effect_LeftTime <= 2.5f) || stock <= 0) return;
  stock -= 1;
  Defense_Effect_BtnView_Set();
  Defense_Effect_On();
}

void Whale_Game::DefencePassingFish_OnClick() {
  int& stock = ctx_.data.DefencePassingFish_Count;
  if (!(DefencePassingFish_LeftTime <= 2.5f) || stock <= 0) return;
  stock -= 1;
  D_PassFish_Effect_BtnView_Set();
  DefencePassingFish_On();
}

void Whale_Game::CatchBomb_Btn_OnClick() {
  int& stock = ctx_.data.CatchBomb_Count;
  // There is no timer to wait for, so each press spends one bomb, even with no fish in the area.
  if (stock <= 0) return;
  stock -= 1;
  CatchBomb_BtnView_Set();
  CatchBomb_Command(0);
}

void Whale_Game::Magnet_Effect_On() {
  sound->Magnet_Play();
  Magnet_Effect = true;
  Magnet_Effect_LeftTime = Magnet_Effect_full_time;
  SetActive(Magnet_Effect_Object, true);
  SetActive(Magnet_Effect_Object_Bic, true);
}

void Whale_Game::Magnet_Effect_Off() {
  Magnet_Effect = false;
  Magnet_Effect_LeftTime = -1;
  SetActive(Magnet_Effect_Object, false);
  Magnet_Effect_BtnView_Set();
}

void Whale_Game::Defense_Effect_On() {
  sound->Defense_Play();
  Defense_Effect = true;
  Defense_Effect_LeftTime = Defense_Effect_full_time;
  // Comes last: it does nothing while Defense_Effect is false, and it reads the time left to
  // decide on the outer parts.
  Defense_Effect_Object_Set();
}

void Whale_Game::Defense_Effect_Off() {
  Defense_Effect = false;
  Defense_Effect_LeftTime = -1;
  for (SceneObject* o : Defense_Effect_Object_List) SetActive(o, false);
  Defense_Effect_BtnView_Set();
}

void Whale_Game::Defense_Effect_Object_Set() {
  if (!Defense_Effect) return;
  // Class 2 shows entry 0, class 4 entry 1 and any other class entry 2. The method has to be
  // called again after a change of class to show the matching shield.
  const int shown = gameFishLevel == 2 ? 0 : gameFishLevel == 4 ? 1 : 2;
  for (int i = 0; i < 3; ++i) SetActive(Defense_Effect_Object_List[i], i == shown);
  const bool outer = !(Defense_Effect_LeftTime < 3);
  for (SceneObject* o : Defense_Effect_Object_Bic_List) SetActive(o, outer);
}

void Whale_Game::Defense_Effect_Object_Position_Set() {
  SceneObject* base = Defense_Effect_Object_List[0];
  // Found by name under the smallest shield; if the name is missing, the method leaves the spheres
  // where they are.
  SceneObject* centre = base ? base->Find("Spiral_02.3 Domain") : nullptr;
  if (!centre || !CollisionBoxObject) return;
  const Vec3 P = centre->position();
  const float a = gameObject().localScale.x;
  const Vec3 s = CollisionBoxObject->size;
  const float area = s.y * s.z;
  if (!(area > 0)) return;
  struct Grown {
    int sizeClass;
    int shield;
    const char* front;
    const char* back;
  };
  // The names are looked up under each shield separately: Domain_2 is the back end in the first
  // and the front end in the second.
  static const Grown kGrown[] = {{4, 1, "Spiral_02.3 Domain_1", "Spiral_02.3 Domain_2"},
                                 {6, 2, "Spiral_02.3 Domain_2", "Spiral_02.3 Domain_3"}};
  for (const Grown& g : kGrown) {
    SceneObject* shield = Defense_Effect_Object_List[g.shield];
    if (!shield) continue;
    const float scale = fishObject->GameFishScale(g.sizeClass);
    // The same formula as in ScaleSet, giving the scale the fish will have in that class; the two
    // must change together.
    const float k = 0.5975f / std::sqrt(area) * scale;
    if (!(k > 0)) continue;
    // Half the grown length less 1, brought back by a / k to the present scale, so that a shield
    // scaled along with the fish has the full offset after growing. With s.z 4, k 0.8 and a 0.4, d
    // = 0.5 * (1.6 - 1) = 0.3, which doubles to 0.6 when the scale goes from 0.4 to 0.8.
    const float d = a / k * (s.z * k * 0.5f - 1);
    if (SceneObject* f = shield->Find(g.front)) f->SetPosition(P + Vec3{0, 0, d});
    if (SceneObject* b = shield->Find(g.back)) b->SetPosition(P - Vec3{0, 0, d});
  }
}

void Whale_Game::DefencePassingFish_On() {
  sound->PassFish3_Play();
  // Has to come before the time is set, because the release writes -1 there. It also frees a front
  // escort still leading, so that a new one is fetched for each slot.
  DefencePassingFish_Off(true);
  DefencePassingFish_LeftTime = DefencePassingFish_full_time;
  SceneObject& self = gameObject();
  for (int i = 0; i < 3; ++i) {
    if (DefencePassingFish_List[i]) continue;
    SceneObject* o = fishObject->PassFishInstanceGet(1, i, self.position(), self.rotation());
    DefencePassingFish_List[i] = o ? o->GetComponent<PassingFish>() : nullptr;
  }
  D_PassFish_Effect_BtnView_Set();
}

void Whale_Game::DefencePassingFish_Position_Set() {
  SceneObject& self = gameObject();
  const Vec3 p = self.position(), f = self.forward(), u = self.up();
  // The spots turn with the fish. With Z_Half 1 and the default offsets of 1, the side escorts sit
  // 2 ahead and 1 above or below.
  const Vec3 side = p + f * (Z_Half + DefencePassingFish_Side_Z);
  const Vec3 spots[3] = {p + f * (Z_Half + DefencePassingFish_Center_Z),
                         side + u * DefencePassingFish_Y, side - u * DefencePassingFish_Y};
  // One rotation serves all the escorts and lags behind the fish; the front escort carries it from
  // frame to frame, as it is released last. Without that escort the others take the fish's
  // rotation at once.
  const Quat lead = DefencePassingFish_List[0] ? DefencePassingFish_List[0]->gameObject().rotation()
                                               : self.rotation();
  const Quat turned = Quat::Lerp(lead, self.rotation(), Clamp01(updataLeftTime * 5));
  for (int i = 0; i < 3; ++i) {
    if (!DefencePassingFish_List[i]) continue;
    SceneObject& o = DefencePassingFish_List[i]->gameObject();
    o.SetPosition(spots[i]);
    o.SetRotation(turned);
  }
}

void Whale_Game::DefencePassingFish_Off(bool AllCheck) {
  // The steering target used by Swim, not the half-finished turn, so a released escort leaves in
  // the direction the player steers.
  const Quat r = Quat::Euler(UpDownValue, MoveRight ? 0.0f : -180.0f, 0);
  for (int i = AllCheck ? 0 : 1; i < 3; ++i) {
    PassingFish* pf = DefencePassingFish_List[i];
    if (!pf) continue;
    pf->gameObject().SetRotation(r);
    pf->type = 11;
    // The empty slot is what stops DefencePassingFish_Position_Set from placing this fish any
    // longer.
    DefencePassingFish_List[i] = nullptr;
  }
  // After a partial release the time runs on for the front escort.
  if (AllCheck) DefencePassingFish_LeftTime = -1;
  D_PassFish_Effect_BtnView_Set();
}

void Whale_Game::CatchBomb_Command(int bombType) {
  if (bombType < 0 || bombType > 2) return;
  if (bombType != 1) {
    sound->Bomb_Play();
    mainCameraControl->CameraShake_LeftTime = 0.9f;
  } else {
    sound->Magnet_Play();
  }
  const ViewLimits& v = ctx_.view;
  const Vec3 c = mainCamera->gameObject().position();
  // A fifth beyond the view on each side: with the camera at y 0 and a half height of 5, the area
  // runs from -6 to 6.
  viewMax = {0, c.y + 1.2f * v.viewHeight_half, c.z + 1.2f * v.viewWidth_half};
  viewMin = {0, c.y - 1.2f * v.viewHeight_half, c.z - 1.2f * v.viewWidth_half};
  SceneObject& self = gameObject();
  const auto& fish = fishObject->LevelFish_List;
  const auto& moves = fishObject->LevelFishMove_List;
  for (size_t i = 0; i < fish.size() && i < moves.size(); ++i) {
    CatchBombFish = fish[i];
    CatchBombFishMove = moves[i];
    if (!CatchBombFish->activeSelf() || !CatchBombFishMove) continue;
    CatchBombFish_Position = CatchBombFish->position();
    const Vec3& q = CatchBombFish_Position;
    const float yh = CatchBombFishMove->Y_Half, zh = CatchBombFishMove->Z_Half;
    // An overlap of two boxes, so a fish partly inside counts; one that only touches the edge does
    // not.
    if (!(q.y - yh < viewMax.y && q.y + yh > viewMin.y && q.z - zh < viewMax.z &&
          q.z + zh > viewMin.z))
      continue;
    // Electric fish belong here whatever their size. A fish of the player's own class goes to the
    // other branch, where bombs 0 and 1 draw it in, though an ordinary bite refuses it.
    if (CatchBombFishMove->gameFishLevel > gameFishLevel ||
        CatchBombFishMove->fishLevel == kElectricFishLevel) {
      if (bombType == 1) continue;
      fishObject->Hit_ParticleInstanceSet(q);
      CatchBombFishMove->RemoveGameFish();
    } else if (bombType != 2) {
      CatchBombFishMove->Catched_Particle_Set();
      CatchBombFishMove->beEatenSet(&self, Z_Half);
    }
  }
  if (bombType == 1) return;
  // Frees a player's fish that is being swallowed; ScaleSet is needed to undo the shrinking so
  // far.
  if (beEatenIng) {
    beEatenIng = false;
    ScaleSet(FullScale());
  }
  const auto& pass = fishObject->PassFish_List;
  const auto& passClass = fishObject->PassFishClass_List;
  for (size_t i = 0; i < pass.size() && i < passClass.size(); ++i) {
    // Escorts, types 1 and 11, are spared.
    if (!pass[i]->activeSelf() || passClass[i]->type != 0) continue;
    fishObject->Hit_ParticleInstanceSet(pass[i]->position());
    pass[i]->SetActive(false);
  }
}

void Whale_Game::Magnet_Effect_BtnView_Set() {
  TimedView(Magnet_Ring_Image, Magnet_Count_Text, Magnet_Effect_LeftTime, Magnet_Effect_full_time,
            ctx_.data.Magnet_Effect_Count);
}

void Whale_Game::Defense_Effect_BtnView_Set() {
  TimedView(Defense_Ring_Image, Defense_Count_Text, Defense_Effect_LeftTime,
            Defense_Effect_full_time, ctx_.data.Defense_Effect_Count);
}

void Whale_Game::D_PassFish_Effect_BtnView_Set() {
  TimedView(D_PassFish_Ring_Image, D_PassFish_Count_Text, DefencePassingFish_LeftTime,
            DefencePassingFish_full_time, ctx_.data.DefencePassingFish_Count);
}

void Whale_Game::CatchBomb_BtnView_Set() {
  StockView(CatchBomb_Ring_Image, CatchBomb_Count_Text, ctx_.data.CatchBomb_Count);
}

void Whale_Game::FishLifeAgain_BtnView_Set() {
  StockView(FishLifeAgain_Ring_Image, FishLifeAgain_Count_Text, ctx_.data.FishLifeAgain_Count);
}

void Whale_Game::RegisterPowerUps(Registry& r) {
  BindMembers(r, "Whale_Game", *this,
              {TL_FIELD(Whale_Game, Magnet_Effect), TL_FIELD(Whale_Game, Magnet_Effect_LeftTime),
               TL_FIELD(Whale_Game, Magnet_Effect_full_time), TL_FIELD(Whale_Game, Defense_Effect),
               TL_FIELD(Whale_Game, Defense_Effect_LeftTime),
               TL_FIELD(Whale_Game, Defense_Effect_full_time),
               TL_FIELD(Whale_Game, DefencePassingFish_LeftTime),
               TL_FIELD(Whale_Game, DefencePassingFish_full_time),
               TL_FIELD(Whale_Game, DefencePassingFish_Y),
               TL_FIELD(Whale_Game, DefencePassingFish_Center_Z),
               TL_FIELD(Whale_Game, DefencePassingFish_Side_Z),
               TL_FIELD(Whale_Game, CatchBombFish_Position), TL_FIELD(Whale_Game, viewMax),
               TL_FIELD(Whale_Game, viewMin), TL_FIELD(Whale_Game, floatTemp),
               TL_FIELD(Whale_Game, vectorTemp)});
  r.BindReadOnly("Whale_Game.DefencePassingFish_List", [this] {
    Json a = Json::array();
    for (PassingFish* p : DefencePassingFish_List) a.push_back(p != nullptr);
    return a;
  });
  auto text = [](UiText* t) { return Json(t ? t->text : std::string()); };
  auto fill = [](UiImage* i) { return FloatJson(i ? i->fillAmount : 0.0f); };
  auto shown = [](UiImage* i) { return Json(i && i->gameObject().activeSelf()); };
  // Pointers to members let one table and one loop serve the buttons; another button needs just a
  // row.
  struct View {
    const char* name;
    Link<UiImage> Whale_Game::*ring;
    Link<UiText> Whale_Game::*count;
  };
  static const View kViews[] = {
      {"Magnet", &Whale_Game::Magnet_Ring_Image, &Whale_Game::Magnet_Count_Text},
      {"Defense", &Whale_Game::Defense_Ring_Image, &Whale_Game::Defense_Count_Text},
      {"D_PassFish", &Whale_Game::D_PassFish_Ring_Image, &Whale_Game::D_PassFish_Count_Text},
      {"CatchBomb", &Whale_Game::CatchBomb_Ring_Image, &Whale_Game::CatchBomb_Count_Text},
      {"FishLifeAgain", &Whale_Game::FishLifeAgain_Ring_Image,
       &Whale_Game::FishLifeAgain_Count_Text}};
  for (const View& v : kViews) {
    const std::string n = std::string("Whale_Game.") + v.name;
    // The helper lambdas are locals and are captured by copy, because the registered calls outlive
    // this function.
    r.BindReadOnly(n + "_Count_Text", [this, v, text] { return text(this->*v.count); });
    r.BindReadOnly(n + "_Ring_Image.fillAmount", [this, v, fill] { return fill(this->*v.ring); });
    r.BindReadOnly(n + "_Ring_Image.active", [this, v, shown] { return shown(this->*v.ring); });
  }
  r.AddObject("Whale_Game.Magnet_Effect_Object", [this] { return Magnet_Effect_Object.ptr(); });
  r.AddObject("Whale_Game.Magnet_Effect_Object_Bic",
              [this] { return Magnet_Effect_Object_Bic.ptr(); });
  for (int i = 0; i < 3; ++i)
    r.AddObject("Whale_Game.Defense_Effect_Object_List[" + std::to_string(i) + "]",
                [this, i] { return Defense_Effect_Object_List[i]; });

  // The OnClick actions go through the stock and time tests; the On actions start the effect
  // regardless and spend nothing.
  BindActions(
      r, "Whale_Game", *this,
      {TL_ACTION(Whale_Game, Magnet_Effect_OnClick,
                 "use a magnet, when the last one is nearly over"),
       TL_ACTION(Whale_Game, Defense_Effect_OnClick,
                 "use a shield, when the last one is nearly over"),
       TL_ACTION(Whale_Game, DefencePassingFish_OnClick,
                 "use a passing-fish guard, when the last one is nearly over"),
       TL_ACTION(Whale_Game, CatchBomb_Btn_OnClick, "use a bomb: the fish in view are caught"),
       TL_ACTION(Whale_Game, Magnet_Effect_On, "start a magnet without using one from the stock"),
       TL_ACTION(Whale_Game, Magnet_Effect_Off), TL_ACTION(Whale_Game, Defense_Effect_On),
       TL_ACTION(Whale_Game, Defense_Effect_Off),
       TL_ACTION(Whale_Game, Defense_Effect_Object_Set)});
  r.AddAction("Whale_Game.Defense_Effect_Object_Position_Set",
              [this] { Defense_Effect_Object_Position_Set(); });
  r.AddAction("Whale_Game.DefencePassingFish_On", [this] { DefencePassingFish_On(); });
  r.AddProc("Whale_Game.DefencePassingFish_Off",
            [this](const Args& a) { DefencePassingFish_Off(ArgBool(a, 0)); });
  r.AddAction("Whale_Game.DefencePassingFish_Position_Set",
              [this] { DefencePassingFish_Position_Set(); });
  // Sets off a bomb without spending stock; numbers outside 0 to 2 do nothing.
  r.AddProc("Whale_Game.CatchBomb_Command",
            [this](const Args& a) { CatchBomb_Command(ArgInt(a, 0)); });
  BindActions(r, "Whale_Game", *this,
              {TL_ACTION(Whale_Game, Magnet_Effect_BtnView_Set),
               TL_ACTION(Whale_Game, Defense_Effect_BtnView_Set)});
  r.AddAction("Whale_Game.D_PassFish_Effect_BtnView_Set",
              [this] { D_PassFish_Effect_BtnView_Set(); });
  BindActions(r, "Whale_Game", *this,
              {TL_ACTION(Whale_Game, CatchBomb_BtnView_Set, "show the bomb stock on its button"),
               TL_ACTION(Whale_Game, FishLifeAgain_BtnView_Set)});
}

}  // namespace tl
