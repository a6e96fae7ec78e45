#pragma once
// Whether a running level can still be won: liquid that still moves or can still be let out,
// and pieces the player can still act on. The fail screen's watch and level checks share it.
#include <string>

namespace lumen {

class Scene;

struct LevelOutlook {
  /// Water targets (trees, sea shells). A level without one is not a water level and is not
  /// judged: it always counts as winnable.
  int targets = 0;
  /// A target is full; its win may still be on its way (the candy machine's belt).
  bool won = false;
  /// Liquid or bodies still in motion, a wheel turning, a gun firing, a piece a tween, a clip
  /// or its kinematic body still moves (a wall a button lowers, a sliding bar).
  bool moving = false;
  /// A source pours now or will by itself (a tank not yet spent, an open tap with room).
  bool pouring = false;
  /// Water particles in play inside the level's world.
  int water = 0;
  /// Water not yet in play that the level can still let out (gun stores, balloons, aimed or
  /// idle sources with room).
  int heldWater = 0;
  /// Pieces the player can still act on: pins in place, sliders, tubes, the dig tool, dirt, guns.
  int actions = 0;

  bool CanStillBeWon() const {
    return targets == 0 || won || moving || pouring || (water + heldWater > 0 && actions > 0);
  }
  /// One line for logs and checkers.
  std::string Describe() const;
};

/// The outlook of the level in `scene`, as it stands this frame.
LevelOutlook JudgeLevel(Scene& scene);

}  // namespace lumen
