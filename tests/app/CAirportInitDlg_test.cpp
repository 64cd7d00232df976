// The origin-airport dialog over small inline airport and runway tables:
// region lists, their order and limits, the ICAO look-up, the shown airport
// and the confirmation.
#include "app/CAirportInitDlg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/Application.h"

namespace {

using namespace origin_ids;

// EGLL's runways come first in the runway table (index 0). EDDX has none.
// "Pari..." shares its first four letters: " Orly" sums to less than
// " Le Bourget", so Orly comes first although it is later in the alphabet.
const char* const kAirports =
    "EGLL 51.4775 -0.461389 83 ;London Heathrow\n"
    "KJFK 40.639751 -73.778925 13 ;John F Kennedy International\n"
    "LFPB 48.969444 2.441389 218 ;Paris Le Bourget\n"
    "EDDX 50.0 8.0 300 ;Nowhere Without Runways\n"
    "LFPO 48.723333 2.379444 291 ;Paris Orly\n"
    "BIKF 63.985 -22.605556 171 ;Keflavik International\n"
    "LFPG 49.012779 2.547778 392 ;Charles de Gaulle\n";

const char* const kRunways =
    "EGLL,09L,ILL,3902,110.30,89.67,51.477500,-0.485000,24.0\n"
    "EGLL,27R,IRR,3902,110.30,269.7,51.477700,-0.433000,24.0\n"
    "KJFK,04L, ,3460,0.00,44.0,40.622,-73.785,4.0\n"
    "LFPB,07, ,3000,0.00,70.0,48.96,2.42,66.0\n"
    "LFPO,06, ,3650,0.00,62.0,48.72,2.36,89.0\n"
    "BIKF,01, ,3065,0.00,14.0,63.97,-22.60,52.0\n"
    "LFPG,08L, ,4215,0.00,86.0,49.02,2.52,119.0\n"
    "LFPG,26R, ,4215,0.00,266.0,49.02,2.56,119.0\n"
    "LFPG,08R, ,2700,0.00,86.0,49.01,2.52,119.0\n"
    "LFPG,26L, ,2700,0.00,266.0,49.01,2.56,119.0\n"
    "LFPG,09L, ,4200,0.00,86.0,49.00,2.52,119.0\n"
    "LFPG,27R, ,4200,0.00,266.0,49.00,2.56,119.0\n"
    "LFPG,09R, ,2700,0.00,86.0,48.99,2.52,119.0\n";

class AirportInitDlgTest : public testing::Test {
 protected:
  static void Load(const std::string& airports, const std::string& runways) {
    CAirportManager::ClearAirportTable();
    CRunwayManager::ClearRunwayTable();
    std::istringstream airportFile("header\n" + airports);
    std::istringstream runwayFile("header\n" + runways);
    ASSERT_TRUE(CAirportManager().ReadDataBase(airportFile, "PSSAPT.dat"));
    ASSERT_TRUE(CRunwayManager().ReadDataBase(runwayFile, "pssrwy.dat"));
  }
  void SetUp() override {
    platform::EnsureApplication();
    Load(kAirports, kRunways);
  }
  void TearDown() override {
    CAirportManager::ClearAirportTable();
    CRunwayManager::ClearRunwayTable();
  }
  std::string Shown(CAirportInitDlg& dlg, int id) { return dlg.GetDialog().Item(id)->Text(); }
  void Click(CAirportInitDlg& dlg, int id) { dlg.GetDialog().ItemAs<platform::Button>(id)->Click(); }
  void LookUp(CAirportInitDlg& dlg, const std::string& code) {
    dlg.GetDialog().ItemAs<platform::EditBox>(kIcaoEdit)->Type(code);
    Click(dlg, kIcaoLookUp);
  }
};

TEST_F(AirportInitDlgTest, OpensWithTheListAndConfirmationDisabledAndTheRegionMapsOnTheButtons) {
  CAirportInitDlg dlg;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDialog().Caption(), "Initialise Origin Airport");
  EXPECT_FALSE(dlg.GetDialog().Item(kAirportList)->IsEnabled());
  EXPECT_FALSE(dlg.GetDialog().Item(kInitialise)->IsEnabled());
  EXPECT_EQ(Shown(dlg, kInitialise), "Initialise A/C Position");
  EXPECT_EQ(Shown(dlg, kIcaoLookUp), "ICAO Code :");
  for (int id : {kInitialise, kIcaoLookUp, kIcaoGroup}) EXPECT_TRUE(dlg.GetDialog().Item(id)->ShowsWholeText()) << id;
}

TEST_F(AirportInitDlgTest, EuropeListsItsAirportsWithRunwaysInKeyOrder) {
  CAirportInitDlg dlg;
  dlg.OnInitDialog();
  Click(dlg, kEurope);
  EXPECT_EQ(Shown(dlg, kRegionName), "Europe");
  auto* combo = dlg.GetDialog().ItemAs<platform::ComboBox>(kAirportList);
  ASSERT_EQ(combo->Count(), 5);  // no KJFK (not European), no EDDX (no runway)
  EXPECT_EQ(combo->ItemText(0), "Charles de Gaulle");
  EXPECT_EQ(combo->ItemText(1), "Keflavik International");
  EXPECT_EQ(combo->ItemText(2), "London Heathrow");  // its runway is the table's first
  EXPECT_EQ(combo->ItemText(3), "Paris Orly");
  EXPECT_EQ(combo->ItemText(4), "Paris Le Bourget");
  EXPECT_TRUE(combo->IsEnabled());
  EXPECT_TRUE(dlg.GetDialog().Item(kInitialise)->IsEnabled());
  EXPECT_EQ(dlg.GetDialog().ItemAs<platform::ProgressBar>(kProgress)->Position(), 80);  // 4 of 5 before the last
  // Choosing an entry shows that airport.
  combo->Choose(3);
  EXPECT_EQ(Shown(dlg, kIcaoText), "LFPO");
  // North America holds KJFK only; a region without a match leaves the list disabled.
  Click(dlg, kNorthAmerica);
  EXPECT_EQ(combo->Count(), 1);
  Click(dlg, kAfrica);
  EXPECT_EQ(Shown(dlg, kRegionName), "Africa");
  EXPECT_EQ(combo->Count(), 0);
  EXPECT_FALSE(combo->IsEnabled());
  Click(dlg, kMiddleEast);
  EXPECT_EQ(Shown(dlg, kRegionName), "Middle East & Russia");
}

TEST_F(AirportInitDlgTest, LowerCaseIcaoIsFoundAndTheAirportShownWithItsRunways) {
  CAirportInitDlg dlg;
  dlg.OnInitDialog();
  LookUp(dlg, "lfpg");
  EXPECT_EQ(Shown(dlg, kName), "Charles de Gaulle");
  EXPECT_EQ(Shown(dlg, kIcaoText), "LFPG");
  EXPECT_EQ(Shown(dlg, kLatitude), "Latitude : N049:00:46");
  EXPECT_EQ(Shown(dlg, kLongitude), "Longitude : E002:32:52");
  EXPECT_EQ(Shown(dlg, kAltitude), "Altitude    392 ft");
  // Seven runway ends: six lines.
  EXPECT_EQ(Shown(dlg, kFirstRunway), "RNWY:      08L  Length   4215 meters");
  EXPECT_EQ(Shown(dlg, kFirstRunway + 5), "RNWY:      27R  Length   4200 meters");
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(dlg.GetDialog().Item(kFirstRunway + k)->ShowsWholeText());
  EXPECT_TRUE(dlg.GetDialog().Item(kInitialise)->IsEnabled());
  // EGLL has two: the other four lines are emptied.
  LookUp(dlg, "EGLL");
  EXPECT_EQ(Shown(dlg, kFirstRunway + 1), "RNWY:      27R  Length   3902 meters");
  EXPECT_EQ(Shown(dlg, kFirstRunway + 2), "");
}

TEST_F(AirportInitDlgTest, AnAirportWithoutRunwaysIsFoundByIcaoOnlyAndAnUnknownCodeSaysSo) {
  OriginAirportResult result;
  CAirportInitDlg dlg;
  dlg.SetResultRecord(&result);
  dlg.OnInitDialog();
  LookUp(dlg, "EDDX");
  EXPECT_EQ(Shown(dlg, kName), "Nowhere Without Runways");
  EXPECT_EQ(Shown(dlg, kFirstRunway), "");
  LookUp(dlg, "");  // nothing typed: nothing changes
  EXPECT_EQ(Shown(dlg, kIcaoText), "EDDX");
  // An unknown code clears the airport shown, so it cannot be taken for it.
  LookUp(dlg, "zzzz");
  EXPECT_EQ(Shown(dlg, kName), "ZZZZ is not in the airport data base");
  EXPECT_TRUE(dlg.GetDialog().Item(kName)->ShowsWholeText());
  for (int id : {kIcaoText, kLatitude, kLongitude, kAltitude}) EXPECT_EQ(Shown(dlg, id), "") << id;
  EXPECT_FALSE(dlg.GetDialog().Item(kInitialise)->IsEnabled());
  dlg.OnInitialiseAcPosition();
  EXPECT_FALSE(result.chosen);
}

// After a region fill the combo shows its first airport, and that airport is
// the one confirmed.
TEST_F(AirportInitDlgTest, AfterARegionFillConfirmationTakesTheAirportTheListShows) {
  OriginAirportResult result;
  CAirportInitDlg dlg;
  dlg.SetResultRecord(&result);
  dlg.OnInitDialog();
  Click(dlg, kEurope);
  EXPECT_EQ(dlg.GetDialog().ItemAs<platform::ComboBox>(kAirportList)->Text(), "Charles de Gaulle");
  EXPECT_EQ(Shown(dlg, kIcaoText), "LFPG");
  Click(dlg, kInitialise);
  EXPECT_TRUE(result.chosen);
  EXPECT_STREQ(result.icao.data(), "LFPG");
  EXPECT_DOUBLE_EQ(result.latitude, 49.012779);
}

TEST_F(AirportInitDlgTest, EachRegionPictureCarriesItsRegionName) {
  CAirportInitDlg dlg;
  dlg.OnInitDialog();
  for (const CAirportInitDlg::Region& region : CAirportInitDlg::Regions()) {
    EXPECT_EQ(dlg.GetDialog().Item(region.button)->ToolTip(), region.name);
    EXPECT_EQ(Shown(dlg, region.button), "") << "the picture stays without words over it";
  }
}

TEST_F(AirportInitDlgTest, ConfirmationHandsTheShownAirportToTheResult) {
  OriginAirportResult result;
  CAirportInitDlg dlg;
  dlg.SetResultRecord(&result);
  dlg.OnInitDialog();
  LookUp(dlg, "egll");
  Click(dlg, kInitialise);
  EXPECT_TRUE(dlg.GetDialog().HasEnded());
  EXPECT_EQ(dlg.GetDialog().Result(), platform::kDialogResultOk);
  EXPECT_TRUE(result.chosen);
  EXPECT_DOUBLE_EQ(result.latitude, 51.4775);
  EXPECT_DOUBLE_EQ(result.longitude, -0.461389);
  EXPECT_NEAR(result.elevation, 83 * 0.3048, 1e-9);
  EXPECT_STREQ(result.icao.data(), "EGLL");
}

TEST_F(AirportInitDlgTest, ConfirmingBeforeAChoiceLeavesTheResultUnchosen) {
  OriginAirportResult result;
  CAirportInitDlg dlg;
  dlg.SetResultRecord(&result);
  dlg.OnInitDialog();
  dlg.OnInitialiseAcPosition();
  EXPECT_EQ(dlg.GetDialog().Result(), platform::kDialogResultOk);
  EXPECT_FALSE(result.chosen);
  EXPECT_STREQ(result.icao.data(), "");
}

TEST_F(AirportInitDlgTest, ALongNameIsListedWithFortyNineCharacters) {
  const std::string name(60, 'N');
  Load("LFXX 45.0 3.0 100 ;" + name + "\n", "LFXX,01, ,2000,0.00,10.0,45.0,3.0,30.0\n");
  CAirportInitDlg dlg;
  dlg.OnInitDialog();
  Click(dlg, kEurope);
  auto* combo = dlg.GetDialog().ItemAs<platform::ComboBox>(kAirportList);
  ASSERT_EQ(combo->Count(), 1);
  EXPECT_EQ(combo->ItemText(0), std::string(49, 'N'));
}

TEST_F(AirportInitDlgTest, SixThousandMatchesFillTheListWithFourThousandNineHundredAndNinetyNine) {
  std::string airports;
  std::string runways;
  char line[96];
  for (int i = 0; i < 6000; ++i) {
    const std::string code = "E" + std::string(1, static_cast<char>('A' + i / 676 % 26)) +
                             static_cast<char>('A' + i / 26 % 26) + static_cast<char>('A' + i % 26);
    std::snprintf(line, sizeof line, "%s 50.0 5.0 100 ;Field %04d\n", code.c_str(), 5999 - i);
    airports += line;
    std::snprintf(line, sizeof line, "%s,01, ,2000,0.00,10.0,50.0,5.0,30.0\n", code.c_str());
    runways += line;
  }
  Load(airports, runways);
  CAirportInitDlg dlg;
  dlg.OnInitDialog();
  Click(dlg, kEurope);
  auto* combo = dlg.GetDialog().ItemAs<platform::ComboBox>(kAirportList);
  EXPECT_EQ(dlg.ListedCount(), 4999);
  ASSERT_EQ(combo->Count(), 4999);
  // The first 5000 in table order are Field 5999 down to Field 1000, keyed
  // by "Fiel" and then the sum of the digits: Field 1000 (1) comes first,
  // Field 5999 (32), the last by key, is left out, and of the four with 31
  // (5998, 5989, 5899, 4999 in table order) the last found comes last.
  EXPECT_EQ(combo->ItemText(0), "Field 1000");
  EXPECT_EQ(combo->ItemText(4995), "Field 5998");
  EXPECT_EQ(combo->ItemText(4998), "Field 4999");
}

}  // namespace
