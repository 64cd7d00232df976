#pragma once
// Scenarios the engine type tests run alike: a timeline of the frames where
// the engine or start state changed, and one stopping frame with given
// switches, N1 and EGT.
#include <cmath>
#include <vector>

#include "systems/BasicEngine.h"
#include "tests/systems/EngineTestOwner.h"

struct EngineTransition {
  double time;  // s from the first frame
  int engineState;
  int startState;
  double n1, n2;
};

// Every change of either state within the given time. The callback sees the
// engine after each frame.
template <class Owner, class OnFrame>
std::vector<EngineTransition> EngineTimeline(Owner& owner, double seconds, bool startStateOnly, OnFrame onFrame) {
  std::vector<EngineTransition> changes;
  int engineState = -1;
  int startState = -1;
  const int steps = static_cast<int>(std::lround(seconds / 0.1));
  for (int i = 1; i <= steps; ++i) {
    owner.Step();
    const auto& e = owner.engine;
    const bool engineChanged = !startStateOnly && e.GetEngineState() != engineState;
    if (engineChanged || e.GetStartState() != startState) {
      engineState = e.GetEngineState();
      startState = e.GetStartState();
      changes.push_back({i * 0.1, engineState, startState, e.Outputs().n1, e.Outputs().n2});
    }
    onFrame(e, changes);
  }
  return changes;
}

template <class Owner>
std::vector<EngineTransition> EngineTimeline(Owner& owner, double seconds) {
  return EngineTimeline(owner, seconds, false, [](const auto&, const auto&) {});
}

inline std::vector<int> StartStates(const std::vector<EngineTransition>& t) {
  std::vector<int> states;
  for (const EngineTransition& c : t) states.push_back(c.startState);
  return states;
}

struct RelightCase {
  const char* name;
  EngineSwitches switches;
  double n1, egt;
  bool starts;
};

// Whether a stopped engine is STARTING after one frame with the case's
// switches, N1 and EGT.
template <class Probe>
bool StartsFromStopping(const RelightCase& c) {
  EngineTestOwner<Probe> owner;
  if (!owner.Bind()) return false;
  owner.SetSwitches(c.switches);
  owner.engine.ReadInputs();
  Probe& e = owner.engine;
  e.engineState_ = BasicEngine::STOPPING;
  e.outputs_.n1 = c.n1;
  e.outputs_.egt = c.egt;
  e.Update(0.1);
  return e.GetEngineState() == BasicEngine::STARTING;
}
