#include "app/CAirportInitDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/OV_LoadBitMap.h"
#include "lib/ProgressBarClass.h"
#include "lib/TextFormats.h"
#include "lib/TextFunctions.h"
#include "lib/Units.h"
#include "app/PelmoraResources.h"

namespace {

using namespace origin_ids;
namespace res = pelmora_resources;

// The template in dialog units: six region maps in two rows, the ICAO look-up
// beside them, then the region's list and the chosen airport's details.
constexpr int kWidth = 371;
constexpr int kHeight = 232;

// Names in the list sort by their first four characters, then by the sum of
// the rest: the character sum read as an unsigned key.
uint32_t TextSortKey(const char* text) { return static_cast<uint32_t>(TextCharSum(text)); }

}  // namespace

const std::array<CAirportInitDlg::Region, CAirportInitDlg::kRegions>& CAirportInitDlg::Regions() {
  static const std::array<Region, kRegions> regions = {{
      {kEurope, "Europe", res::kRegionEurope, "ELB"},
      {kAsia, "Asia", res::kRegionAsia, "VZRWAYN"},
      {kNorthAmerica, "North America & Pacific", res::kRegionNorthAmerica, "CKPM"},
      {kSouthAmerica, "South America", res::kRegionSouthAmerica, "SMT"},
      {kMiddleEast, "Middle East & Russia", res::kRegionMiddleEast, "OU"},
      {kAfrica, "Africa", res::kRegionAfrica, "GDHF"},
  }};
  return regions;
}

CAirportInitDlg::CAirportInitDlg()
    : dialog_("Initialise Origin Airport", kWidth, kHeight), list_(kListSize), comboMap_(kListSize, -1) {
  BuildControls();
}

CAirportInitDlg::~CAirportInitDlg() = default;

void CAirportInitDlg::BuildControls() {
  // Region buttons: North America, Europe, Asia above; South America,
  // Africa, Middle East below.
  const std::array<std::pair<int, platform::DialogRect>, kRegions> places = {{
      {kNorthAmerica, {7, 7, 80, 44}},  {kEurope, {92, 7, 80, 44}},   {kAsia, {177, 7, 80, 44}},
      {kSouthAmerica, {7, 56, 80, 44}}, {kAfrica, {92, 56, 80, 44}}, {kMiddleEast, {177, 56, 80, 44}},
  }};
  for (const auto& [id, place] : places) {
    platform::Button& button = dialog_.AddPictureButton(id, place);
    for (int region = 1; region <= kRegions; ++region) {
      if (Regions()[static_cast<size_t>(region - 1)].button == id) {
        button.SetOnClick([this, region] { OnRegion(region); });
        button.SetToolTip(Regions()[static_cast<size_t>(region - 1)].name);
      }
    }
  }
  dialog_.AddGroupBox(kIcaoGroup, {264, 4, 100, 60}, "Enter Actual ICAO code :");
  icaoEdit_ = &dialog_.AddEditBox(kIcaoEdit, {272, 20, 50, 13});
  dialog_.AddButton(kIcaoLookUp, {272, 39, 62, 15}, "ICAO Code :").SetOnClick([this] { OnIcaoCode(); });

  dialog_.AddStaticText(kRegionName, {7, 106, 250, 9}, "");
  progress_ = &dialog_.AddProgressBar(kProgress, {7, 117, 250, 7});
  combo_ = &dialog_.AddComboBox(kAirportList, {7, 127, 250, 13});
  combo_->SetOnSelectionChange([this] { OnSelChangeAirport(); });

  dialog_.AddStaticText(kName, {7, 145, 250, 9}, "");
  dialog_.AddStaticText(kIcaoText, {264, 145, 100, 9}, "");
  dialog_.AddStaticText(kLatitude, {7, 157, 120, 9}, "");
  dialog_.AddStaticText(kLongitude, {130, 157, 127, 9}, "");
  dialog_.AddStaticText(kAltitude, {264, 157, 100, 9}, "");
  for (int k = 0; k < kRunwayLines; ++k) {
    dialog_.AddStaticText(kFirstRunway + k, {7 + (k / 3) * 125, 171 + (k % 3) * 11, 123, 9}, "");
  }
  initialise_ = &dialog_.AddButton(kInitialise, {264, 206, 100, 17}, "Initialise A/C Position");
  initialise_->SetOnClick([this] { OnInitialiseAcPosition(); });
  initialise_->SetDefault(true);
}

int CAirportInitDlg::DoModal() {
  OnInitDialog();
  return dialog_.RunModal();
}

void CAirportInitDlg::OnInitDialog() {
  for (const Region& region : Regions()) {
    if (auto* button = dialog_.ItemAs<platform::Button>(region.button)) {
      button->SetBitmap(OV_LoadBitMap::LoadResource(region.bitmap));
    }
  }
  combo_->SetEnabled(false);
  initialise_->SetEnabled(false);
  ShowTexts();
}

platform::StaticText& CAirportInitDlg::Text(int id) { return *dialog_.ItemAs<platform::StaticText>(id); }

void CAirportInitDlg::ShowTexts() {
  Text(kRegionName).SetText(regionText_);
  Text(kName).SetText(nameText_);
  Text(kLatitude).SetText(latitudeText_);
  Text(kLongitude).SetText(longitudeText_);
  Text(kIcaoText).SetText(icaoText_);
  Text(kAltitude).SetText(altitudeText_);
  for (int k = 0; k < kRunwayLines; ++k) Text(kFirstRunway + k).SetText(runwayTexts_[static_cast<size_t>(k)]);
}

void CAirportInitDlg::OnRegion(int region) {
  if (region < 1 || region > kRegions) return;
  regionText_ = Regions()[static_cast<size_t>(region - 1)].name;
  progress_->SetPosition(0);
  combo_->SetEnabled(false);
  ShowTexts();
  FillAirportList(region);
}

bool CAirportInitDlg::IsInRegion(int region, const AirportRecord& record) const {
  if (region < 1 || region > kRegions || record.icao[0] == '\0') return false;
  if (!std::strchr(Regions()[static_cast<size_t>(region - 1)].firstLetters, record.icao[0])) return false;
  // Any runway found: the first runway of the table has index 0.
  return runways_.FindFirstRunway(record.icao) >= 0;
}

void CAirportInitDlg::FillAirportList(int region) {
  combo_->ResetContent();
  for (ListEntry& entry : list_) entry.taken = false;
  collected_ = 0;
  listed_ = 0;
  const int airports = CAirportManager::GetNumAirports();
  AirportRecord record{};
  for (int index = 0; index < airports && collected_ < kListSize; ++index) {
    if (!airports_.CopyAirportRecord(index, &record) || !IsInRegion(region, record)) continue;
    ListEntry& entry = list_[static_cast<size_t>(collected_++)];
    entry.airportIndex = index;
    entry.name.fill('\0');
    std::memcpy(entry.name.data(), record.name, strnlen(record.name, kNameSize - 1));
    entry.sortKey = TextSortKey(entry.name.data());
  }
  if (collected_ == 0) return;
  ProgressBarClass bar(&dialog_, progress_);
  const int count = collected_;
  const int n = count == kListSize ? kListSize - 1 : count;
  for (int i = 0; i < n; ++i) {
    bar.SetProgress(count, i);
    ShowTexts();
    dialog_.Refresh();
    const int j = TakeNextByName(count);
    combo_->InsertString(i, list_[static_cast<size_t>(j)].name.data());
    comboMap_[static_cast<size_t>(i)] = list_[static_cast<size_t>(j)].airportIndex;
  }
  listed_ = n;
  combo_->SetCurrentSelection(0);
  combo_->SetEnabled(true);
  initialise_->SetEnabled(true);
  // The combo shows its first airport: that is the choice until another is picked.
  OnSelChangeAirport();
  ShowTexts();
}

int CAirportInitDlg::TakeNextByName(int count) {
  int best = -1;
  for (int i = 0; i < count && i < kListSize; ++i) {
    const ListEntry& entry = list_[static_cast<size_t>(i)];
    if (entry.taken) continue;
    if (best < 0 || entry.sortKey < list_[static_cast<size_t>(best)].sortKey) best = i;
  }
  if (best < 0) return 0;
  list_[static_cast<size_t>(best)].taken = true;
  return best;
}

void CAirportInitDlg::OnSelChangeAirport() {
  const int selection = combo_->CurrentSelection();
  if (selection < 0 || selection >= listed_) return;
  AirportRecord record{};
  if (airports_.CopyAirportRecord(comboMap_[static_cast<size_t>(selection)], &record)) ShowAirport(record);
}

void CAirportInitDlg::OnIcaoCode() {
  std::string code = icaoEdit_->Text();
  if (code.empty()) return;
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  AirportRecord record{};
  if (!airports_.GetAirportByIcao(code.c_str(), &record)) {
    ShowUnknownCode(code);
    return;
  }
  ShowAirport(record);
  initialise_->SetEnabled(true);
}

// The details are cleared, so no airport shown can be taken for the code.
void CAirportInitDlg::ShowUnknownCode(const std::string& code) {
  nameText_ = code.substr(0, 8) + " is not in the airport data base";
  for (std::string* text : {&latitudeText_, &longitudeText_, &icaoText_, &altitudeText_}) text->clear();
  for (std::string& line : runwayTexts_) line.clear();
  chosen_ = false;
  initialise_->SetEnabled(false);
  ShowTexts();
}

void CAirportInitDlg::ShowAirport(const AirportRecord& record) {
  char buffer[64];
  nameText_.assign(record.name, strnlen(record.name, sizeof record.name));
  latitudeText_ = std::string("Latitude : ") + FormatDegreesDms(buffer, record.latitude, 0);
  longitudeText_ = std::string("Longitude : ") + FormatDegreesDms(buffer, record.longitude, 1);
  icaoText_.assign(record.icao, strnlen(record.icao, sizeof record.icao));
  std::snprintf(buffer, sizeof buffer, "Altitude %6.0f ft", record.elevation * units::kFeetPerMetre);
  altitudeText_ = buffer;
  chosen_ = true;
  latitude_ = record.latitude;
  longitude_ = record.longitude;
  elevation_ = record.elevation;

  std::array<int, 10> indices;
  indices.fill(-1);
  runways_.GetAirportRunways(icaoText_.c_str(), indices.data(), static_cast<int>(indices.size()));
  for (std::string& line : runwayTexts_) line.clear();
  for (int k = 0; k < kRunwayLines; ++k) {
    RunwayRecord runway{};
    if (indices[static_cast<size_t>(k)] == -1 || !runways_.GetRunway(indices[static_cast<size_t>(k)], &runway)) {
      continue;
    }
    // The blank flag of a text conversion changes nothing: the designator
    // right-aligned in eight places.
    std::snprintf(buffer, sizeof buffer, "RNWY: %8s  Length %6.0f meters", runway.ident, runway.length);
    runwayTexts_[static_cast<size_t>(k)] = buffer;
  }
  ShowTexts();
}

void CAirportInitDlg::OnInitialiseAcPosition() {
  if (result_) {
    result_->elevation = elevation_;
    result_->latitude = latitude_;
    result_->longitude = longitude_;
    result_->chosen = chosen_;
    result_->icao.fill('\0');
    std::memcpy(result_->icao.data(), icaoText_.data(), std::min<size_t>(icaoText_.size(), 4));
  }
  dialog_.EndDialog(platform::kDialogResultOk);
}
