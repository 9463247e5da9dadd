#pragma once
// Greys a buy button while the purse cannot pay its price; the button stays
// pressable, so a refusal is still the handler's, silent as before.
#include <cstdint>
#include <functional>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "state/GameContext.h"

namespace tl {

class PriceLook : public Component {
 public:
  // `price`: coins the button's purchase costs now.
  PriceLook(GameContext& ctx, std::function<int64_t()> price)
      : ctx_(ctx), price_(std::move(price)) {}
  void Update() override {
    if (auto* b = gameObject().GetComponent<UiButton>())
      b->looksUnavailable = ctx_.data.fishCoin < price_();
  }

 private:
  GameContext& ctx_;
  std::function<int64_t()> price_;
};

}  // namespace tl
