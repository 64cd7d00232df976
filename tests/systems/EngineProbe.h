#pragma once
// An engine type with the state the tests set up or read in reach.
template <class Engine>
class EngineProbe : public Engine {
 public:
  using Engine::abortLatch_;
  using Engine::egtState_;
  using Engine::engineState_;
  using Engine::fuelFlowCeiling_;
  using Engine::idleN1_;
  using Engine::idleN2_;
  using Engine::idleN3_;
  using Engine::inputs_;
  using Engine::lightOff_;
  using Engine::n1Fallback_;
  using Engine::n2Fallback_;
  using Engine::outputs_;
  using Engine::retryCount_;
  using Engine::startEndN1_;
  using Engine::startEndN2_;
  using Engine::startEndN3_;
  using Engine::startState_;
  using Engine::startTimer_;
  using Engine::thrustFactor_;
};
