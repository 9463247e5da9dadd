#pragma once
// The coupon host: one coupon number in, the host's whole answer text out.
#include <cstdint>
#include <functional>

#include "platform/HttpClient.h"

namespace tl {

class CouponService {
 public:
  virtual ~CouponService() = default;
  // Spends `number`; `done` runs later on the main loop with the answer (its
  // body is the answer text) or the failure.
  virtual void Spend(int32_t number, std::function<void(const HttpResult&)> done) = 0;
};

}  // namespace tl
