#pragma once
// A component that draws a sprite named by key. The asset stream hands a streamed template over
// only once the atlases holding its sprite users' keys are loaded.
#include <string>

namespace lumen {

class SpriteUser {
 public:
  virtual ~SpriteUser() = default;
  /// The key drawn; empty for none.
  virtual const std::string& spriteKey() const = 0;
};

}  // namespace lumen
