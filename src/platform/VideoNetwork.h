#pragma once
// The two rewarded-video networks as the game sees them. Every callback is
// invoked on the main loop.
#include <functional>
#include <string>

namespace tl {

// The first video network: rewarded ads by unit identifier.
class FirstVideoNetwork {
 public:
  virtual ~FirstVideoNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  // Creates a new rewarded ad for `unitId`, dropping the old one, and loads
  // it. `earned` fires when the user earned the reward, `closed` on close.
  virtual void CreateAndLoad(const std::string& unitId, std::function<void()> earned,
                             std::function<void()> closed) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// The second video network: a named placement.
class SecondVideoNetwork {
 public:
  enum class ShowResult { Finished, Skipped, Failed };
  virtual ~SecondVideoNetwork() = default;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement, std::function<void(ShowResult)> done) = 0;
};

}  // namespace tl
