#pragma once
// The coupon host over HTTP: POST "num=NUMBER" as a form to the host's
// address, the answer's body back as it came.
#include "platform/CouponService.h"

namespace tl {

class HttpCouponService final : public CouponService {
 public:
  HttpCouponService(HttpClient& http, std::string url) : http_(http), url_(std::move(url)) {}
  void Spend(int32_t number, std::function<void(const HttpResult&)> done) override {
    http_.PostForm(url_, "num=" + std::to_string(number), std::move(done));
  }
  const std::string& url() const { return url_; }

 private:
  HttpClient& http_;
  std::string url_;
};

}  // namespace tl
