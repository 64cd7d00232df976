/*
 * Drives a change-tracking value through sets, edge queries and acknowledgements, and checks that
 * its boolean and integer sides each keep their own current and acknowledged values. A fresh
 * object holds false and -1, both already acknowledged. The order of lines matters, because some
 * queries acknowledge the change they report and so alter what the next line sees.
 */
#include "lib/OV_Remember.h"

#include <gtest/gtest.h>

TEST(OV_Remember, NewDetectorIsUnchangedBoolean) {
  OV_Remember r;
  EXPECT_EQ(r.GetKind(), OV_Remember::kBoolean);
  EXPECT_FALSE(r.GetBool());
  EXPECT_EQ(r.GetInt(), -1);
  EXPECT_FALSE(r.IsChanged());
  EXPECT_FALSE(r.HasChanged());
  EXPECT_TRUE(r.IsClearBool());
  EXPECT_FALSE(r.IsSetOrInt());
}

TEST(OV_Remember, RisingEdgeAcknowledgesOnlyWhenAsked) {
  OV_Remember r;
  r.SetBool(true);
  EXPECT_TRUE(r.RisingEdge(false));
  EXPECT_TRUE(r.RisingEdge(false));
  // The edge is reported first and acknowledged after, so this call still returns true and the
  // next one false.
  EXPECT_TRUE(r.RisingEdge(true));
  EXPECT_FALSE(r.RisingEdge(true));
  EXPECT_FALSE(r.IsRisingEdge());
}

TEST(OV_Remember, FallingEdgeAndHasBecomeTrue) {
  OV_Remember r;
  r.SetBool(true);
  r.Acknowledge();
  r.SetBool(false);
  EXPECT_FALSE(r.RisingEdge(false));
  EXPECT_TRUE(r.FallingEdge(true));
  EXPECT_FALSE(r.IsFallingEdge());

  r.SetBool(true);
  EXPECT_TRUE(r.HasBecomeTrue());
  r.SetBool(false);
  EXPECT_FALSE(r.HasBecomeTrue());  // changed, but to false: acknowledged anyway
  EXPECT_FALSE(r.IsChanged());
}

TEST(OV_Remember, IntegerKindTracksChanges) {
  OV_Remember r;
  r.SetInt(5);
  EXPECT_EQ(r.GetKind(), OV_Remember::kInteger);
  // 5 - (-1) = 6. Reading the difference acknowledges nothing; HasChanged() below does, which
  // brings it to 0.
  EXPECT_EQ(r.GetIntChange(), 6);  // previous integer starts at -1
  EXPECT_TRUE(r.HasChanged());
  EXPECT_EQ(r.GetIntChange(), 0);
  EXPECT_FALSE(r.HasChanged());

  r += 3;
  ++r;
  EXPECT_EQ(r.GetInt(), 9);
  // 5 + 3 + 1 = 9, measured against the acknowledged 5.
  EXPECT_EQ(r.GetIntChange(), 4);
  EXPECT_TRUE(r.IsSetOrInt());
  EXPECT_FALSE(r.IsClearBool());
  r.Acknowledge();
  r = 0;
  EXPECT_TRUE(r.FallingEdge(true));  // integer zero counts as false
  r = 7;
  EXPECT_TRUE(r.IsRisingEdge());
}

TEST(OV_Remember, KindsKeepTheirOwnFields) {
  OV_Remember r;
  r.SetBool(true);
  r.Acknowledge();
  r.SetInt(3);
  EXPECT_TRUE(r.HasChanged());  // the integer field changed from -1
  r.SetBool(true);
  EXPECT_FALSE(r.IsChanged());  // the boolean kept its acknowledged true
  EXPECT_EQ(r.GetIntChange(), 0);
  EXPECT_EQ(r.GetInt(), 3);
}

TEST(OV_Remember, AssignmentCopiesOnlyTheCurrentBoolean) {
  OV_Remember source;
  source.SetInt(12);
  source.SetBool(true);
  OV_Remember target;
  target.SetInt(4);
  target = source;
  // Target keeps its integer kind and its 4.
  EXPECT_TRUE(target.GetBool());
  EXPECT_EQ(target.GetInt(), 4);
  EXPECT_EQ(target.GetKind(), OV_Remember::kInteger);
}
