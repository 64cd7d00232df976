#include "lib/EngineeringFilter.h"

#include "lib/ConfigControl.h"

namespace {
constexpr const char* kSourceIdent = "%Z% EngineeringFilter OV2012:01 EngineeringFilter $Revision: 1.5 $ ";
constexpr const char* kHeaderIdent = "%Z% EngineeringFilter OV2012:02 EngineeringFilter $Revision: 1.3 $ ";
constexpr double kEps = 1e-10;

bool& Registered() {
  static bool registered = false;
  return registered;
}

// dt / T, held at 1 so that a long step settles instead of overshooting.
double StepFraction(double dt, double timeConstant) {
  if (!(dt < timeConstant)) return 1.0;
  return dt / timeConstant;
}
}  // namespace

void EngineeringFilter::ReportRevision() {
  ConfigControlRegisterModule(Registered(), "EngineeringFilter", {kSourceIdent, kHeaderIdent});
}

EngineeringFilter::EngineeringFilter() { ReportRevision(); }

EngineeringFilter::EngineeringFilter(const EngineeringFilterDefinition& definition)
    : type_(definition.type), dt_(definition.dt), tau1_(definition.tau1), tau2_(definition.tau2) {
  ReportRevision();
}

EngineeringFilter::EngineeringFilter(double tau) : type_(kLag), dt_(1.0), tau1_(tau), tau2_(0.0) {
  ReportRevision();
}

EngineeringFilter::EngineeringFilter(int32_t type, double tau1, double tau2)
    : type_(type == kLag ? kWashout : type), dt_(1.0), tau1_(tau1), tau2_(tau2) {
  ReportRevision();
}

double EngineeringFilter::Filter(double input, double dt) {
  dt_ = dt;
  return Step(input);
}

double EngineeringFilter::Filter(double input) { return Step(input); }

double EngineeringFilter::Step(double x) {
  switch (type_) {
    case kLag:
      if (dt_ <= tau1_ && tau1_ > 0.0) {
        y_ += (x - y_) * dt_ / tau1_;
      } else {
        y_ = x;  // the lag cannot be slower than one step
      }
      return y_;
    case kLeadLag: {
      const double t = tau2_ + kEps;
      y_ += (x - y_) * StepFraction(dt_, t);
      return y_ + (x - y_) * tau1_ / t;
    }
    case kWashout: {
      const double t = tau2_ + kEps;
      y_ += (x - y_) * StepFraction(dt_, t);
      return (x - y_) * tau1_ / t;
    }
    default:
      return 0.0;
  }
}

double EngineeringFilter::Reset(double value) {
  y_ = value;
  return y_;
}
