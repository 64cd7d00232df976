#include "lib/EngineeringFunctions.h"
#include "systems/BasicEngine.h"

void BasicEngine::SpoolDownOutputs(double dt, bool withEpr) {
  dt_ = dt;
  EngineOutputs& o = outputs_;
  const double oat = inputs_.outsideAirTemp;
  const double tas = inputs_.trueAirspeed;
  const double rateN3 = Limit(0.2, o.n3 / 80.0, 10.0);
  const double rateN2 = Limit(0.2, o.n2 / 100.0, 10.0);
  const double rateN1 = Limit(0.3, o.n1 / 200.0, 10.0);
  if (o.n1 > 18.0) o.n1 -= Limit(0.5, o.n1 - 18.0, 5.0) * dt;
  if (withEpr && o.epr > 1.2) o.epr -= Limit(0.5, (o.epr - 1.2) * 10.0, 5.0) * dt;
  if (o.n2 > 35.0) o.n2 -= 2.0 * dt;
  if (o.n3 > 40.0) o.n3 -= 2.0 * dt;
  const double rateEgt = Limit(0.1, (o.egt - oat) / 200.0 * o.n1, 2.0);
  o.lever = inputs_.thrustLever;
  o.fuelFlow = 0.0;
  o.n3 -= rateN3 * dt;
  o.n2 -= rateN2 * dt;
  o.n1 -= rateN1 * dt;
  if (withEpr) o.epr -= rateN1 * dt;
  o.egt -= rateEgt * dt;
  // The airflow keeps a stopped engine windmilling.
  o.n3 = Limit(tas / 5.0, o.n3, 200.0);
  o.n2 = Limit(tas / 7.0, o.n2, 200.0);
  o.n1 = Limit(tas / 8.0, o.n1, 200.0);
  if (withEpr) o.epr = Limit(1.0, o.epr, 200.0);
  o.egt = Limit(oat, o.egt, 1000.0);
  o.thrust = o.n1 * 100.0;
}
