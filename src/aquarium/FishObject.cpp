#include "aquarium/FishObject.h"

namespace tl {

namespace {
// Sum of the owned counts, wrapping like 32-bit arithmetic rather than
// overflowing on absurd stored values.
int CountSum(const std::vector<int>& l) {
  uint32_t sum = 0;
  for (int v : l) sum += static_cast<uint32_t>(v);
  return static_cast<int>(sum);
}
}  // namespace

void FishObject::Start() {
  const auto& l = ctx_.data.FishLevelCount_List;
  ShowCount(CountSum(l));
  FishCoinUI_Set();
}

void FishObject::FishCoinUI_Set() {
  DataRecord& d = ctx_.data;
  if (d.fishCoin < 0) d.fishCoin = INT64_MAX;
  int64_t coins = d.fishCoin;
  fishCoin_quotient = coins / 10000;
  fishCoin_remainder = coins % 10000;
  std::string upper;
  if (coins >= 100000000)
    upper = "9999+";
  else if (coins >= 10000)
    upper = std::to_string(fishCoin_quotient);
  if (FishCoinTextUIList[1]) FishCoinTextUIList[1]->text = upper;
  if (FishCoinTextUIList[0]) FishCoinTextUIList[0]->text = std::to_string(fishCoin_remainder);
}

void FishObject::ShowCount(int count) {
  std::string text = std::to_string(count) + " / " + std::to_string(ctx_.data.fishcountLimit);
  float fill = ctx_.data.fishcountLimit != 0
                   ? static_cast<float>(count) / static_cast<float>(ctx_.data.fishcountLimit)
                   : 0.0f;
  for (UiText* t : {FishCountTxt, MyFish_MenuFishCountTxt})
    if (t) t->text = text;
  for (UiImage* i : {FishCountProgress, MyFish_MenuFishCountProgress})
    if (i) i->fillAmount = fill;
}

void FishObject::FishCountUI_Set() {
  const auto& l = ctx_.data.FishLevelCount_List;
  FishCount = CountSum(l);
  ctx_.data.fishCountNow = FishCount;
  ShowCount(FishCount);
}

void FishObject::Register(Registry& r) {
  r.AddAction("FishObject.FishCoinUI_Set", [this] { FishCoinUI_Set(); });
  r.AddAction("FishObject.FishCountUI_Set", [this] { FishCountUI_Set(); });
  r.Bind("FishObject.FishCount", FishCount);
  r.Bind("FishObject.fishCoin_quotient", fishCoin_quotient);
  r.Bind("FishObject.fishCoin_remainder", fishCoin_remainder);
  r.BindReadOnly("FishObject.FishCoinTextUIList", [this] {
    Json a = Json::array();
    for (UiText* t : FishCoinTextUIList) a.push_back(t ? t->text : "");
    return a;
  });
  r.BindReadOnly("FishObject.FishCountTxt",
                 [this] { return Json(FishCountTxt ? FishCountTxt->text : ""); });
}

}  // namespace tl
