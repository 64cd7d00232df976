// FUEL PRED through the headless MCDU driver: the preflight and flight forms,
// the gross-weight/CG and fuel-on-board entries and the weight unit.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mcdu/pages/perf/CFuelPredPage.h"
#include "tests/mcdu/pages/perf/InFlightDriverTest.h"

namespace {

const char kPreflightRow2[] = "---.-/--.-   --.--/-----";

class FuelPredTest : public InFlightDriverTest {
 protected:
  void SetUp() override {
    InFlightDriverTest::SetUp();
    page = DriverPage<CFuelPredPage>(driver, FMC_FUEL_PRED_PAGE);
    ASSERT_NE(page, nullptr);
    // The flight form on the ground with the engines running, where the
    // message list does not compare the gross weights.
    driver.SetPhase(FMS_POF_PREFLIGHT);
    Data().Input.FuelFlow = 250.0f;
    Show(FMC_FUEL_PRED_PAGE);
  }
  // The destination's ETA as the page writes it.
  std::string EtaText() {
    const int32_t eta = Route().GetDestinationWayPoint()->GetEta();
    if (eta == 0) return "-----";
    char text[8];
    std::snprintf(text, sizeof(text), "%02d:%02d", (eta / 3600) % 24, (eta / 60) % 60);
    return text;
  }
  CFuelPredPage* page = nullptr;
};

struct FormCase {
  int32_t phase;
  float fuelFlow;  // kg/h
  uint8_t initEngines;
  bool flightForm;
};

TEST_F(FuelPredTest, FormChosenByPhaseFuelFlowAndEngineStart) {
  const FormCase cases[] = {
      {FMS_POF_PREFLIGHT, 0.0f, 0, false},  {FMS_POF_PREFLIGHT, 250.0f, 0, true},
      {FMS_POF_PREFLIGHT, 250.0f, 1, false}, {FMS_POF_PREFLIGHT, 200.0f, 0, false},
      {FMS_POF_UNDETERMINED, 0.0f, 0, false}, {FMS_POF_DONE, 0.0f, 0, false},
      {FMS_POF_TAKEOFF, 0.0f, 0, true},       {FMS_POF_CRUISE, 0.0f, 1, true},
      {FMS_POF_DESCENT, 0.0f, 0, true},
  };
  for (const FormCase& c : cases) {
    driver.SetPhase(c.phase);
    Data().Input.FuelFlow = c.fuelFlow;
    driver.Shared().InitEng = c.initEngines;
    driver.Wait(2);
    SCOPED_TRACE("phase " + std::to_string(c.phase) + " flow " + std::to_string(c.fuelFlow));
    EXPECT_EQ(page->IsFlightForm(), c.flightForm);
    EXPECT_EQ(Line(6) == kPreflightRow2, !c.flightForm) << Line(6);
  }
}

TEST_F(FuelPredTest, PreflightScreenAndEntriesIgnored) {
  Data().Input.FuelFlow = 0.0f;
  Data().FLVL.Entered = true;
  Data().CrzTemp = -54.3;
  Data().Tropo.Entered = true;
  Data().Tropo.Integer = 36090;
  driver.Wait(2);
  ExpectScreen({
      "        FUEL PRED",
      " AT      UTC        EFOB",
      "",
      "",
      "",
      "GW  /CG       FOB",
      kPreflightRow2,
      "RTE REV    CRZTEMP/TROPO",
      "-.-/-.-        -54/36090",
      "FINAL/TIME",
      "-.-/-.-",
      "EXTRA/TIME",
      "-.-/-.-",
  });
  EXPECT_EQ(Attributes(6), "ccccccccccWWWccccccccccc");
  Enter("180.0/20.5", "3L");
  Enter("45.5", "3R");
  EXPECT_FALSE(Data().ZFW.Entered);
  EXPECT_FALSE(Data().CG.Entered);
  EXPECT_FALSE(Data().BLOCK.Entered);
  EXPECT_FALSE(driver.Panel().IsMessageShown());
}

TEST_F(FuelPredTest, FlightScreenInKilogramsAndPounds) {
  Enter("180.0/20.5", "3L");
  Enter("45.5", "3R");
  ClearMessage();
  Data().DestinationEfob = 10000.0;
  driver.Wait(2);
  const std::string eta = EtaText();
  ExpectScreen({
      "        FUEL PRED",
      " AT      UTC        EFOB",
      "LFPG    " + eta + std::string(12 - eta.size(), ' ') + "10.0",
      "",
      "",
      "GW  /CG       FOB",
      "225.5 /20.5  45.50/FF+FQ",
      "RTE REV    CRZTEMP/TROPO",
      "---.-/-.-",
      "FINAL/TIME",
      " 1.0/----",  // the final reserve the power-up reset leaves, no time yet
      "EXTRA/TIME",
      "---.-/----",
  });
  EXPECT_EQ(Attributes(6), "CCCCCWCCCCCWGGGGGGGGGGGG");
  driver.SetKilograms(false);
  Data().DestinationEfob = 10000.0;
  driver.Wait(2);
  EXPECT_EQ(Line(2).substr(20), "22.0");
  // 225.5 t (the zero-fuel weight of 180.0 t kept, 45.5 t on board) and
  // 45.5 t in thousands of pounds; "% 6.2f" of 100.31 takes seven columns and
  // the source text covers the last.
  EXPECT_EQ(Line(6), "497.1 /20.5  100.3/FF+FQ");
}

// 10 t of block for EGLL-LFPG leaves the destination short: the predicted
// (negative) fuel shows in amber, so that the trainee sees the shortfall;
// dashes only while no trip is predicted.
TEST_F(FuelPredTest, AShortfallAtTheDestinationShowsInAmber) {
  Data().FUEL_T = 0.0;
  Data().DestinationEfob = -500.0;
  driver.Wait(2);
  EXPECT_EQ(Line(2).substr(20, 4), "--- ");
  Data().FUEL_T = 10500.0;
  driver.Wait(2);
  EXPECT_EQ(Line(2).substr(20), "-0.5");
  EXPECT_EQ(Attributes(2).substr(20), "AAAA");
  Data().DestinationEfob = 2500.0;
  driver.Wait(2);
  EXPECT_EQ(Line(2).substr(20, 4), "2.5 ");
  EXPECT_EQ(Attributes(2).substr(20, 3), "GGG");
}

TEST_F(FuelPredTest, AlternateRow) {
  Data().AlternateState = 2;
  std::memcpy(Data().AlternateIdent, "EDDM", 5);
  Data().AlternateLegTime = 45 * 60;
  Data().AlternateLegFuel = 4.2;
  Data().DestinationEfob = 10000.0;
  driver.Wait(2);
  const int32_t eta = Route().GetDestinationWayPoint()->GetEta() + 45 * 60;
  char time[8];
  std::snprintf(time, sizeof(time), "%02d:%02d", (eta / 3600) % 24, (eta / 60) % 60);
  EXPECT_EQ(Line(4), std::string("EDDM    ") + time + "       5.8 ");
  Data().AlternateState = 1;
  driver.Wait(2);
  EXPECT_EQ(Line(4), std::string(24, ' '));
}

// A record just reset holds no alternate, no decision height and no
// alternate fuel: each page shows its empty form, not a value of zero.
TEST(FreshRecordPagesTest, EachPageShowsItsEmptyForm) {
  McduDriver driver;
  ASSERT_TRUE(driver.ok()) << driver.error();
  driver.SetPhase(FMS_POF_PREFLIGHT);
  driver.Host().BuildPlan(RouteTestHost::kAct, "EGLL", {"KOPUL", "BIBAX"}, "LFPG");
  driver.Host().RecordPlanEnds(RouteTestHost::kAct);
  driver.Host().Data(RouteTestHost::kAct).Input.FuelFlow = 250.0f;
  driver.Host().Data(RouteTestHost::kAct).DestinationEfob = 10000.0;
  const auto show = [&](int32_t page) {
    driver.SetCurrentPage(page);
    driver.Wait(2);
    return driver.Lines();
  };
  EXPECT_EQ(show(FMC_FUEL_PRED_PAGE)[4], std::string(24, ' ')) << "no unnamed alternate";
  EXPECT_EQ(show(FMC_APP_PAGE)[6].substr(19, 4), "[  ]") << "DH before any entry";
  driver.Host().Data(RouteTestHost::kAct).Input.FuelFlow = 0.0f;  // INIT B is shown before engine start
  const std::vector<std::string> init = show(FMC_INIT2_PAGE);
  EXPECT_EQ(init[8].substr(0, 11), "---.-/-----") << "ALTN fuel and time\n" << McduDriver::Join(init);
}

struct WeightCase {
  const char* text;
  bool gwEntered;
  bool cgEntered;
  const char* message;  // nullptr: accepted
};

TEST_F(FuelPredTest, GrossWeightAndCgEntries) {
  const WeightCase cases[] = {
      {"/20.5", false, true, nullptr},  {"180.0", true, false, nullptr}, {"180.0/20.5", true, true, nullptr},
      {"/7.9", false, false, "OUT OF RANGE"}, {"/35.0", false, true, nullptr}, {"/35.1", false, false, "OUT OF RANGE"},
      {"18A", false, false, "FORMAT ERROR"},  {"180.0/7.9", false, false, "OUT OF RANGE"},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.text);
    Data().ZFW.Entered = false;
    Data().CG.Entered = false;
    Data().ZeroFuelWeight = 150000.0;
    const double cgBefore = Data().CG_NOW;
    Enter(c.text, "3L");
    EXPECT_EQ(Data().ZFW.Entered, c.gwEntered);
    EXPECT_EQ(Data().CG.Entered, c.cgEntered);
    // The zero-fuel weight follows from the gross weight and the fuel on board.
    EXPECT_NEAR(Data().ZeroFuelWeight, c.gwEntered ? 180000.0 - Data().FUEL_NOW : 150000.0, 1.0);
    if (c.cgEntered) {
      EXPECT_NEAR(Data().CG_NOW, std::atof(std::strchr(c.text, '/') + 1), 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(Data().CG_NOW, cgBefore);
    }
    if (c.message != nullptr) {
      EXPECT_TRUE(MessageShown(c.message)) << Scratchpad();
    } else {
      EXPECT_FALSE(driver.Panel().IsMessageShown()) << Scratchpad();
    }
  }
}

TEST_F(FuelPredTest, FuelOnBoardAndSourceEntries) {
  Enter("/FQ", "3R");
  EXPECT_EQ(Line(6).substr(18), "/FQ   ");
  EXPECT_EQ(Line(6).substr(12, 6), "----- ");
  Enter("/FF", "3R");
  EXPECT_EQ(Line(6).substr(18), "/FF   ");
  Enter("/FX", "3R");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  EXPECT_EQ(page->GetFuelSource(), CFuelPredPage::kFf);
  Enter("/FQ+FF", "3R");
  EXPECT_EQ(Line(6).substr(18), "/FF+FQ");

  Enter("45.5", "3R");
  EXPECT_TRUE(Data().BLOCK.Entered);
  EXPECT_DOUBLE_EQ(Data().BLOCK.Decimal, 45.5);
  EXPECT_NEAR(Data().BlockFuel, 45500.0, 1e-6);
  EXPECT_NEAR(Data().FUEL_NOW, 45500.0, 1.0);
  EXPECT_EQ(Line(6).substr(12, 6), " 45.50");
  // A later fuel on board leaves the block fuel.
  Enter("40.0", "3R");
  EXPECT_DOUBLE_EQ(Data().BLOCK.Decimal, 45.5);
  EXPECT_NEAR(Data().FUEL_NOW, 40000.0, 1.0);
  Enter("4A.0", "3R");
  EXPECT_TRUE(MessageShown("FORMAT ERROR"));
  EXPECT_NEAR(Data().FUEL_NOW, 40000.0, 1.0);
}

TEST_F(FuelPredTest, EntryActsOncePerPressAndGarbageIsRefused) {
  ClearMessage();
  ASSERT_TRUE(driver.Type("45.5"));
  ASSERT_TRUE(driver.Press("3R", 20));
  EXPECT_NEAR(Data().FUEL_NOW, 45500.0, 10.0);
  for (const char* text : {"//", "/", "+-+", "999999", ".", "/FF+FQ+", "1/2/3"}) {
    Enter(text, "3L");
    Enter(text, "3R");
  }
  EXPECT_NEAR(Data().FUEL_NOW, 45500.0, 10.0);
  EXPECT_FALSE(Data().ZFW.Entered);
}

}  // namespace
