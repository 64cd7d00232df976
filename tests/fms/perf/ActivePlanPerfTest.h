#pragma once
// The fixture of the performance tests that run one manager on the active
// plan of a route test host: the host checked and the manager initialised on
// the host's route manager, route-performance record and shared data.
#include <gtest/gtest.h>

#include "fms/perf/CPerformanceManager.h"
#include "tests/support/RouteTestHost.h"

class ActivePlanPerfTest : public testing::Test {
 protected:
  // A fixture's own SetUp calls this first and stops on a fatal failure.
  void SetUp() override {
    ASSERT_TRUE(host_.ok()) << host_.error();
    PerformanceManagerLink link{&host_.Route(RouteTestHost::kAct), &host_.Perf(RouteTestHost::kAct), &data()};
    ASSERT_TRUE(perf_.Initialise(&link));
  }
  FmcSharedData& data() { return host_.Data(RouteTestHost::kAct); }
  RoutePerfInterface& record() { return host_.Perf(RouteTestHost::kAct); }
  CRouteManager& route() { return host_.Route(RouteTestHost::kAct); }

  RouteTestHost host_;
  CPerformanceManager perf_;
};
