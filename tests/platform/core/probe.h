/*
 * Supplies a test component whose engine callbacks append to one process-wide list, which tests
 * clear and then read to see what ran and in which order.
 */
#pragma once
// A behaviour that records its notifications as "Name.Event" into a shared journal.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace lumen::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordUpdates) Note("Update");
    // Counts even while recordUpdates is off.
    ++updates;
  }
  void LateUpdate() override {
    if (recordUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }

  int updates = 0;
  bool recordUpdates = true;
  int number = 0;
  std::string label;
  Ref<GameObject> other;
  Ref<Probe> peer;

 private:
  // The name is read at each call, so a renamed object journals under its new name.
  void Note(const char* what) { Journal().push_back(GetName() + "." + what); }
};

}  // namespace lumen::testing
