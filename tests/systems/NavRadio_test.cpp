// The radio receivers and the radio system on the bundled navigation
// database, checked against spherical geometry worked here.
#include "systems/NavRadio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "tests/support/SystemsRecordFixture.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"
#include "systems/CNavRadioSystem.h"
#include "tests/support/Haversine.h"

namespace {

// Built from a source directory set by the build, so the data is found whatever the working
// directory.
const std::string kNavData = std::string(PELMORA_SOURCE_DIR) + "/data/navdb";
constexpr double kRadius = 6378137.0;
constexpr double kRad = 0.017453292519943295;

double InitialBearing(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
  // atan2 answers from -180 to 180 degrees; adding 360 before fmod brings that to 0 up to 360, so
  // -90 becomes 270.
  const double b = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
  return std::fmod(b / kRad + 360.0, 360.0);
}

class BundledRadioTest : public SystemsRecordTest {
 protected:
  // The managers here are locals, yet later managers see what they read: the tables are shared by
  // all instances. They are cleared first, so entries from another suite cannot mix in, and loaded
  // once for the whole suite.
  static void SetUpTestSuite() {
    Clear();
    CAirportManager airports;
    CRunwayManager runways;
    CNavAidManager stations;
    ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str()));
    ASSERT_TRUE(runways.ReadDataBase((kNavData + "/pssrwy.dat").c_str()));
    ASSERT_TRUE(stations.ReadDataBase(kNavData.c_str()));
  }
  // The tables outlive the fixture, so they are emptied again for whichever suite runs next.
  static void TearDownTestSuite() { Clear(); }
  static void Clear() {
    CAirportManager::ClearAirportTable();
    CRunwayManager::ClearRunwayTable();
    CNavAidManager::ResetTable();
  }
  // Builds one powered update of 0.03 s. The index refers to the station table or, for an ILS
  // receiver, to the runway table; 0 means nothing tuned.
  static NavRadioInput At(double latitude, double longitude, double altitude, int32_t index) {
    NavRadioInput in;
    in.dt = 0.03;
    in.latitude = latitude;
    in.longitude = longitude;
    in.altitude = altitude;
    in.powered = true;
    in.tunedIndex = index;
    return in;
  }
};

TEST_F(BundledRadioTest, VorBearingAndDistanceFollowTheGreatCircle) {
  CNavAidManager stations;
  const int abb = stations.FindNavAidIndex("ABB");
  ASSERT_GE(abb, 1);
  NavRadio vor;
  // 600 updates are 18 s, long enough for the bearing to settle and for the needle noise, which
  // ends after 500 updates, to be gone.
  for (int i = 0; i < 600; ++i) vor.Update(At(50.5, 1.0, 3000.0, abb));
  const NavAidRecord& station = vor.GetStation();
  EXPECT_NEAR(HaversineMetres(50.5, 1.0, station.latitude, station.longitude), vor.GetDistance(), 1e-3);
  // The bearing is where the station is seen from the aircraft: the textbook
  // initial bearing, half a degree off the course on which the great circle
  // arrives at the station 0.85 degrees of longitude east.
  EXPECT_NEAR(InitialBearing(50.5, 1.0, station.latitude, station.longitude), vor.GetBearing(), 1e-6);
  // The course on arrival is the bearing from the station back to the aircraft, turned by 180
  // degrees. Being over half a degree away, it would fail the 1e-6 check above if the receiver
  // reported it instead.
  const double arrival = std::fmod(InitialBearing(station.latitude, station.longitude, 50.5, 1.0) + 180.0, 360.0);
  EXPECT_GT(std::fabs(arrival - vor.GetBearing()), 0.5);
  EXPECT_DOUBLE_EQ(vor.GetDistance(), vor.GetDmeDistance());
  EXPECT_EQ("ABB", std::string(vor.GetIdent()));
  EXPECT_DOUBLE_EQ(108.45, vor.GetFrequency());
  EXPECT_TRUE(vor.IsVor());
  // In range up to the station's range, out beyond it.
  const double nm = 1851.60413505;
  NavRadio far;
  for (double miles : {station.range - 10.0, station.range + 10.0}) {
    // Moves due south of the station, so the whole offset is latitude: one mile is 1851.604 /
    // 111319.5 = 0.01663 degrees. A single update per point is enough for the range flag, which
    // does not wait for the bearing to settle.
    const double latitude = station.latitude - miles * nm / (kRadius * kRad);
    far.Update(At(latitude, station.longitude, 3000.0, abb));
    EXPECT_EQ(miles < station.range, far.IsInRange()) << miles;
  }
}

TEST_F(BundledRadioTest, BearingPassesNorthWithoutSwingingThroughSouth) {
  CNavAidManager stations;
  const int abb = stations.FindNavAidIndex("ABB");
  const NavAidRecord* station = stations.GetNavAidEntry(abb);
  ASSERT_NE(nullptr, station);
  NavRadio vor;
  // The aircraft starts 0.05 degrees west of the station and half a degree south. The 200 moves of
  // 0.0005 degrees take it 0.05 degrees east, so the true bearing stays within about 6 degrees of
  // north.
  double longitude = station->longitude - 0.05;
  for (int i = 0; i < 600; ++i) vor.Update(At(station->latitude - 0.5, longitude, 3000.0, abb));
  for (int i = 0; i < 200; ++i) {
    longitude += 0.0005;  // the station moves from east of north to west of north
    vor.Update(At(station->latitude - 0.5, longitude, 3000.0, abb));
    const double b = vor.GetBearing();
    // Averaging 3 and 357 as plain numbers gives 180, so a filter that ignores the seam would
    // leave this band. The two checks below keep the result in 0 up to 360, with 360 itself
    // excluded.
    EXPECT_TRUE(b < 10.0 || b > 350.0) << b;
    EXPECT_GE(b, 0.0);
    EXPECT_LT(b, 360.0);
  }
}

TEST_F(BundledRadioTest, IlsIsFoundWithinAThousandthOfAMegahertz) {
  NavRadio ils;
  // 110.3005 is 0.0005 MHz from the runway's 110.30 and is accepted; 110.302 is 0.002 away and
  // gives -1.
  const int found = ils.FindIlsRunway("EGLL", 110.3005);
  ASSERT_GE(found, 0);
  CRunwayManager runways;
  RunwayRecord runway;
  ASSERT_TRUE(runways.GetRunway(found, &runway));
  EXPECT_EQ("EGLL", std::string(runway.icao));
  EXPECT_DOUBLE_EQ(110.30, runway.ilsFrequency);
  EXPECT_EQ(-1, ils.FindIlsRunway("EGLL", 110.302));
}

TEST_F(BundledRadioTest, GlideSlopeIsTheAngleAboveTheThresholdLessThreeDegrees) {
  CRunwayManager runways;
  const int index = runways.FindRunway("EGLL09L");
  ASSERT_GE(index, 1);
  RunwayRecord runway;
  ASSERT_TRUE(runways.GetRunway(index, &runway));
  NavRadio ils;
  // Comes before the first update: the tuned index then names a runway, where the VOR tests pass a
  // station index.
  ils.SetIlsReceiver();
  // 3000 m short of the threshold on the extended centreline, 157.2 m above the crossing height.
  const double back = (runway.course + 180.0) * kRad;
  const double latitude = runway.latitude + 3000.0 * std::cos(back) / (kRadius * kRad);
  const double longitude = runway.longitude + 3000.0 * std::sin(back) / (kRadius * kRad * std::cos(runway.latitude * kRad));
  // The glide path angle is measured from 15.24 m above the threshold. 157.2 m over 3000 m is
  // 2.9996 degrees, which leaves a deviation of about -0.0004 from the three degree path.
  const double altitude = runway.elevation + 15.24 + 157.2;
  for (int i = 0; i < 100; ++i) ils.Update(At(latitude, longitude, altitude, index));
  ASSERT_TRUE(ils.IsIlsValid());
  const double distance = HaversineMetres(latitude, longitude, runway.latitude, runway.longitude);
  EXPECT_NEAR(distance, ils.GetDistance(), 1e-3);
  EXPECT_NEAR(std::atan2(157.2, distance) / kRad - 3.0, ils.GetGlideSlopeDeviation(), 1e-6);
  EXPECT_NEAR(0.0, ils.GetGlideSlopeDeviation(), 0.01);
  EXPECT_NEAR(0.0, ils.GetDeviation(runway.course), 0.1);  // on the localiser
  EXPECT_EQ(2, ils.GetStation().kind);
  EXPECT_EQ("IAA", std::string(ils.GetIdent()));
  // Nothing tuned clears the receiver.
  ils.Update(At(latitude, longitude, altitude, 0));
  EXPECT_FALSE(ils.IsIlsValid());
  EXPECT_EQ(0, ils.GetStation().kind);
  NavRadio vor;
  // A receiver that was not set up for ILS answers -99.0, so readers can tell "no glide slope"
  // from a real deviation of 0.
  EXPECT_EQ(-99.0, vor.GetGlideSlopeDeviation());
}

TEST(NavRadioNoise, FadesOutOverFiveHundredUpdatesAndStaysBounded) {
  NavRadio radio;
  // Default input is unpowered, yet Update still advances the noise counter, so the fade can be
  // followed on its own.
  NavRadioInput unpowered;  // counts updates without tracking anything
  // An odd index starts at the eighth deflection (-1.0), an even one at the fifteenth (0.8).
  for (auto [index, deflection] : {std::pair{7, -1.0}, std::pair{8, 0.8}}) {
    // Starts the fade again for each index, so the second pass does not begin with the faded state
    // left by the first.
    radio.ResetNoise(index);
    double largest = 0.0;
    for (int i = 0; i < 10000; ++i) {
      // Read before Update, so the first sample belongs to count 0 and already carries the factor
      // 499 / 500.
      const double noise = radio.NeedleNoise(50.0);
      radio.Update(unpowered);
      largest = std::max(largest, std::fabs(noise));
      // The factor falls by 1/500 per update and reaches 0 at count 499. Running on to 10000 shows
      // that the noise does not come back.
      if (i >= 499) {
        ASSERT_EQ(0.0, noise) << i;
      }
      if (i == 0) {
        // For index 7 this is 0.25 x -1.0 x 0.998 = -0.2495, and for index 8 it is 0.25 x 0.8 x
        // 0.998 = 0.1996.
        EXPECT_NEAR(0.25 * deflection * 499.0 / 500.0, noise, 1e-12);
      }
    }
    EXPECT_LE(largest, 0.25);
  }
}

class RadioSystemTest : public BundledRadioTest {
 protected:
  RadioSystemTest() {
    // The system works directly on the fixture's record, so positions and panel bytes written
    // there reach it at the next update.
    radios_ = std::make_unique<CNavRadioSystem>(record_.get());
    record_->AircraftPosition.Latitude = 51.45;
    record_->AircraftPosition.Longitude = -0.6;
    record_->AircraftPosition.Trailing = 600.0;
  }
  // Edits the fixture's own copy; nothing reaches the record until Tick.
  ReceiverTuningBlock& Tuning(int side) { return tuning_[side]; }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Each side's tuning block fills 64 bytes of the record, side 1 starting at byte 64. Both
      // are written again before every update, so the record follows tuning_ and direct changes to
      // those bytes are lost.
      for (int s = 0; s < 2; ++s) std::memcpy(record_->ReceiverTuning + 64 * s, &tuning_[s], 64);
      radios_->Update(0.03);
    }
    // area_ is a snapshot taken after the last update. A test that changes an input has to call
    // Tick again before reading it.
    std::memcpy(&area_, record_->RadioReceiverOutputs, sizeof area_);
  }
  void SelectPointer(int side, int pointer, bool a, bool b, uint8_t (*blocks)[32] = nullptr) {
    // Each pointer has two selector bytes, the first for ADF and the second for VOR; setting both
    // selects neither. Pointer 1 uses the bytes at offsets 2 and 3 from PointerSelect. Without
    // blocks the wide-body panel is written.
    uint8_t* block = (blocks != nullptr ? blocks : record_->EfisControl)[side];
    block[offsetof(EfisControlBlock, PointerSelect) + 2 * pointer] = a;
    block[offsetof(EfisControlBlock, PointerSelect) + 2 * pointer + 1] = b;
  }
  ReceiverTuningBlock tuning_[2] = {};
  RadioReceiverArea area_{};
  std::unique_ptr<CNavRadioSystem> radios_;
};

TEST_F(RadioSystemTest, AutoTuneFindsTheIlsOfANearbyAirport) {
  CAirportManager airports;
  const int egll = airports.SearchAirport("EGLL");
  ASSERT_GE(egll, 0);
  // Every entry names the same airport, but only entry 3 lies within 40 km, so the search has to
  // go past the distant entries ahead of it.
  for (SharedNearestAirport& entry : record_->NearestAirports) entry = {egll, 0, 90000.0, 0.0};
  record_->NearestAirports[3].Distance = 12000.0;
  Tuning(1).IlsAutoTune = 1;
  Tuning(1).IlsFrequency = 109.50;
  Tick(50);
  // The ILS for side 1 is the one published in area_.Ils, and with auto-tune its index comes from
  // the frequency and the nearby airport instead of from a runway index in the tuning block.
  const int32_t index = radios_->Radio(1, CNavRadioSystem::kIls).GetTunedIndex();
  ASSERT_GE(index, 1);
  EXPECT_EQ("IBB", std::string(area_.Ils.Ident, 3));
  EXPECT_EQ(index, area_.Ils.RunwayIndex);
  EXPECT_EQ(1, area_.Ils.Valid);
  EXPECT_EQ(1, area_.Ils.ValidCopies[1]);
  EXPECT_FLOAT_EQ(109.5f, area_.Ils.Frequency);
  RunwayRecord runway{};
  ASSERT_TRUE(CRunwayManager().GetRunway(index, &runway));
  EXPECT_NEAR(runway.elevation, record_->IlsThresholdElevation, 1e-3);  // 09R's threshold, below the field's 25.3 m
  EXPECT_LT(record_->IlsThresholdElevation, 25.3f);
  // The receiver block holds the distance divided by 100, while the record holds it whole, so the
  // two agree after scaling to within 1.
  EXPECT_NEAR(area_.Ils.Distance * 100.0f, record_->IlsDistance, 1.0f);
  EXPECT_TRUE(radios_->IsIlsPointerValid());
  CNavRadioSystem::ApproachInterceptPoint point;
  ASSERT_TRUE(radios_->GetApproachInterceptPoint(point));
  // The altitude comes out rounded: 4000 ft is 1219.2 m exactly, without the threshold elevation
  // that went into it.
  EXPECT_DOUBLE_EQ(4000.0 * 0.3048, point.altitude);  // threshold + 1219.2 m, about 4,050 ft
  // No airport within 40 km: the receiver gets -1 and is cleared.
  record_->NearestAirports[3].Distance = 41000.0;
  // One tick clears the receiver. The shared elevation and distance then go to -1 and 100000, so
  // readers do not keep the old runway's values.
  Tick();
  EXPECT_EQ(-1, radios_->FindTunedIls(1));
  EXPECT_EQ(-1, radios_->Radio(1, CNavRadioSystem::kIls).GetTunedIndex());
  EXPECT_EQ(0, area_.Ils.Valid);
  EXPECT_FLOAT_EQ(-1.0f, record_->IlsThresholdElevation);
  EXPECT_FLOAT_EQ(100000.0f, record_->IlsDistance);
}

TEST_F(RadioSystemTest, PointersVorBlockAndToFrom) {
  CNavAidManager stations;
  const int bnn = stations.FindNavAidIndex("BNN");
  ASSERT_GE(bnn, 1);
  Tuning(0).VorStationIndex = bnn;
  Tuning(0).OutputFlag = 1;
  SelectPointer(0, 0, false, true);  // pointer 1: VOR
  SelectPointer(0, 1, true, true);   // both: none
  // 600 ticks let bearing and noise settle, so the bearing read below stays steady while the
  // course changes.
  Tick(600);
  EXPECT_EQ(1, area_.OutputFlags[0]);
  EXPECT_EQ(CNavRadioSystem::kPointerVor, area_.PointerSource[0][0]);
  EXPECT_EQ(CNavRadioSystem::kPointerNone, area_.PointerSource[0][1]);
  const NavRadio& vor = radios_->Radio(0, CNavRadioSystem::kVor);
  const BearingPointerBlock& pointer = area_.Pointers[0][0];
  EXPECT_EQ(1, pointer.Valid);
  EXPECT_EQ("BNN", std::string(pointer.Ident, 3));
  EXPECT_FLOAT_EQ(static_cast<float>(vor.GetBearing()), pointer.Bearing);
  // Distance is stored in hundredths of a nautical mile and cut, not rounded: 12.349 miles gives
  // 1234.
  EXPECT_EQ(static_cast<int16_t>(vor.GetDistance() * 100.0 / 1851.60413505), pointer.Dme);
  EXPECT_EQ(bnn, pointer.TunedIndex);
  EXPECT_EQ(0, area_.Pointers[0][1].Valid);

  const double bearing = vor.GetBearing();
  // The TO side covers courses less than 90 degrees from the bearing, so 85 is TO and 95 is FROM.
  // The remainder keeps the course between 0 and 359.
  record_->VorSelectedCourse[0] = static_cast<int16_t>(std::lround(bearing + 85.0)) % 360;
  Tick();
  EXPECT_EQ(1, area_.Vor[0].To);
  record_->VorSelectedCourse[0] = static_cast<int16_t>(std::lround(bearing + 95.0)) % 360;
  Tick();
  EXPECT_EQ(0, area_.Vor[0].To);
  EXPECT_EQ(record_->VorSelectedCourse[0], area_.Vor[0].Course);
  EXPECT_EQ(1, area_.Vor[0].InRange);
  // On the FROM side the angle is measured from the opposite direction: 180 - 95 = 85, and for the
  // course set next 180 - 175 = 5. The tolerance of 1.0 covers rounding the course to a whole
  // degree.
  EXPECT_NEAR(85.0, area_.Vor[0].Deviation, 1.0);
  record_->VorSelectedCourse[0] = static_cast<int16_t>(std::lround(bearing + 175.0)) % 360;
  Tick();
  EXPECT_NEAR(5.0, area_.Vor[0].Deviation, 1.0);  // folded into -90..90 on the FROM side
}

TEST_F(RadioSystemTest, DmeFieldsSaturateBeyond327Miles) {
  // The small surplus keeps truncation from turning exactly one mile into 99 when the division
  // comes out slightly low.
  EXPECT_EQ(100, CNavRadioSystem::DmeHundredths(1851.60413505 + 1e-6));
  EXPECT_EQ(32766, CNavRadioSystem::DmeHundredths(327.66 * 1851.60413505 + 1e-3));
  // 400 miles would be 40000 hundredths, more than a signed 16-bit field can hold, so the result
  // stays at 32767 instead of wrapping to a negative distance.
  EXPECT_EQ(32767, CNavRadioSystem::DmeHundredths(400.0 * 1851.60413505));
  EXPECT_EQ(32767, CNavRadioSystem::DmeHundredths(1e12));
  // A VOR 400 NM away still feeds its pointer, held at the field's limit.
  CNavAidManager stations;
  Tuning(0).VorStationIndex = stations.FindNavAidIndex("BNN");
  SelectPointer(0, 0, false, true);
  // Moves the aircraft about 6.67 degrees south, taking a degree of latitude as 60 miles.
  record_->AircraftPosition.Latitude = 51.45 - 400.0 / 60.0;
  Tick(2);
  EXPECT_EQ(32767, area_.Pointers[0][0].Dme);
  // The pointer is marked invalid although its distance field is still filled, so a display has to
  // check Valid and not Dme.
  EXPECT_EQ(0, area_.Pointers[0][0].Valid);
}

TEST_F(RadioSystemTest, NarrowBodyFitsReadTheirOwnPanelBlocks) {
  SelectPointer(1, 1, true, false);  // ADF on the wide-body panel
  SelectPointer(1, 1, false, true, record_->NarrowBodyEfisControl);
  Tick();
  EXPECT_EQ(CNavRadioSystem::kPointerAdf, area_.PointerSource[1][1]);
  // The same side and pointer are set to ADF in one block and VOR in the other, so the change of
  // source shows which block is read. The binding takes effect at the next update.
  radios_->BindPanelBlocks(11);
  Tick();
  EXPECT_EQ(CNavRadioSystem::kPointerVor, area_.PointerSource[1][1]);
  EXPECT_EQ(CNavRadioSystem::kPointerNone, area_.PointerSource[0][0]);
}

TEST_F(RadioSystemTest, HoldLeavesTheReceiversAlone) {
  // One update runs before the hold begins. The station requested afterwards is ignored for three
  // updates, and the index stays at 0.
  Tick();
  record_->ModelHold = 1;
  Tuning(0).VorStationIndex = 5;
  Tick(3);
  EXPECT_EQ(0, radios_->Radio(0, CNavRadioSystem::kVor).GetTunedIndex());
}

// Small inline tables: an airport whose runway is known, and a runway whose
// airport is not in the airport table.
class RadioUnknownAirportTest : public SystemsRecordTest {
 protected:
  static void SetUpTestSuite() {
    CAirportManager::ClearAirportTable();
    CRunwayManager::ClearRunwayTable();
    std::istringstream airportsFile("Airports\nEDDF 50.03 8.57 364 ;Frankfurt\n");
    // Runways are numbered from 0 in file order: 07C is 0, 25C is 1 and the ZZZZ runway is 2.
    std::istringstream runwaysFile(
        "Runways\n"
        "EDDF,07C,IFR,4000,111.15,69.0,50.03,8.53,100.0\n"
        "EDDF,25C,IFC,4000,111.15,249.0,50.04,8.58,100.0\n"
        "ZZZZ,09,IZZ,3000,110.10,90.0,50.00,8.00,50.0\n");
    CAirportManager airports;
    CRunwayManager runways;
    ASSERT_TRUE(airports.ReadDataBase(airportsFile, "inline"));
    ASSERT_TRUE(runways.ReadDataBase(runwaysFile, "inline"));
  }
  static void TearDownTestSuite() {
    CAirportManager::ClearAirportTable();
    CRunwayManager::ClearRunwayTable();
  }
};

TEST_F(RadioUnknownAirportTest, AnUnknownAirportHasNoVariation) {
  CNavRadioSystem radios(record_.get());
  // With this page selected, Update writes the ILS text into DebugLines, which the checks below
  // read.
  record_->DebugPage = 30;
  auto tune = [&](int32_t index) {
    ReceiverTuningBlock tuning{};
    tuning.IlsRunwayIndex = index;
    // Tuning goes to the second side, at byte 64. Auto-tune is left off, so the runway index is
    // used as given.
    std::memcpy(record_->ReceiverTuning + 64, &tuning, sizeof tuning);
    radios.Update(0.03);
    radios.Update(0.03);
  };
  tune(2);
  // The runway itself is found, but ZZZZ has no airport entry to take a variation from, so the
  // marker value is returned and the debug line reads None.
  EXPECT_EQ(CNavRadioSystem::kNoMagVar, radios.GetAirportMagVar());
  EXPECT_EQ("APT MAG VAR ... None", generic_sim::RecordText(record_->DebugLines[8]));
  EXPECT_EQ("  ILS DATA  ", generic_sim::RecordText(record_->DebugLines[0]));
  tune(1);
  CAirportManager airports;
  // EDDF is the first airport read, so its index is 0. Tuning its runway after the unknown one
  // shows that the marker value does not stick.
  EXPECT_EQ(airports.GetMagVar(0), radios.GetAirportMagVar());
  EXPECT_EQ("ILS IDENT ... IFC", generic_sim::RecordText(record_->DebugLines[1]));
}

}  // namespace
