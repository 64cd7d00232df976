#include "routeviewer/CTarnwickDlg.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#include "fms/route/CFltPlanAccess.h"
#include "lib/CIniRead.h"
#include "lib/FilePaths.h"
#include "lib/OV_ShellOpenFile.h"
#include "lib/SettingsFileClass.h"
#include "lib/TextFunctions.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "routeviewer/GoogleMapPlot.h"
#include "routeviewer/TarnwickIcon.h"

namespace {

constexpr const char* kIniCaption = "CTarnwickDlg::ReadIniFile";

std::string Trimmed(std::string text) {
  const size_t start = text.find_first_not_of(' ');
  text.erase(0, start == std::string::npos ? text.size() : start);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    if (((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
  }
  return true;
}

// A map script the page may load: an https: or file: address that cannot
// leave the attribute it is written into.
bool IsAcceptableMapScript(std::string_view address) {
  if (!StartsWithNoCase(address, "https:") && !StartsWithNoCase(address, "file:")) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>') return false;
  }
  return true;
}

}  // namespace

CTarnwickDlg::CTarnwickDlg(std::span<const tarnwick::AirportTableRecord> airports)
    : dialog_("Tarnwick", 728, 258), mapScript_(GoogleMapPlot::kDefaultMapScript), airports_(airports) {
  // The six columns (1050 pixels) and a scroll bar fit the list.
  list_ = &dialog_.AddListView(kIdRouteList, {7, 7, 714, 200});
  dialog_.AddGroupBox(kIdDeparturesGroup, {7, 212, 90, 38}, "Departures");
  departures_ = &dialog_.AddComboBox(kIdDepartures, {14, 227, 76, 14});
  dialog_.AddGroupBox(kIdDestinationsGroup, {104, 212, 90, 38}, "Destinations");
  destinations_ = &dialog_.AddComboBox(kIdDestinations, {111, 227, 76, 14});
  dialog_.AddButton(kIdGetAllRoutes, {204, 226, 70, 16}, "Get All Routes")
      .SetOnClick([this] { OnGetAllRoutes(); });
  dialog_.AddStaticText(kIdDirectory, {284, 214, 437, 10}, "");
  dialog_.AddStaticText(kIdStatus, {284, 228, 437, 10}, "");
  progress_ = &dialog_.AddProgressBar(kIdProgress, {284, 242, 437, 8});
  list_->SetOnDoubleClick([this] { OnDblclkRouteList(); });
  departures_->SetOnSelectionChange([this] { OnSelChangeDepartures(); });
  destinations_->SetOnSelectionChange([this] { OnSelChangeDestinations(); });
}

CTarnwickDlg::~CTarnwickDlg() = default;

void CTarnwickDlg::OnInitDialog() {
  dialog_.AddWindowMenuItem("", nullptr);
  dialog_.AddWindowMenuItem(kAboutEntry, [this] { OnAbout(); });
  dialog_.SetIcon(MakeTarnwickIcon());
  SetUpDialog();
  ShowCoRoutes(companyRoutesPath_, 0);
  // Each code at the place of its table index: the order the files came in.
  for (int i = 0; i < departureCount_; ++i) departures_->InsertString(i, departureCodes_[i].data());
  for (int i = 0; i < destinationCount_; ++i) destinations_->InsertString(i, destinationCodes_[i].data());
  WriteState();
}

void CTarnwickDlg::SetUpDialog() {
  routeCount_ = 0;
  busy_ = false;
  dialog_.SetCaption(kTitle);
  if (list_->ColumnCount() == 0) {
    list_->AddColumn("Company Route", 200);
    list_->AddColumn("ICAO", 50);
    list_->AddColumn("Origin", 250);
    list_->AddColumn("ICAO", 50);
    list_->AddColumn("Destination", 250);
    list_->AddColumn("File", 250);
  }
  list_->DeleteAllItems();
  ClearAirportCodes();
  ReadIniFile();
}

bool CTarnwickDlg::OpenIniFile() {
  ini_ = std::make_unique<Ini_File_Reader>();
  for (const char* name : kIniNames) {
    if (ini_->OpenFile(name)) return true;
  }
  // Started by hand or from Pelmora: the ini the programs use.
  return ini_->OpenFile(fallbackIni_.empty() ? CIniRead::LocateIniFile("Pelmora.ini") : fallbackIni_);
}

void CTarnwickDlg::ReadIniFile() {
  if (!OpenIniFile()) {
    platform::ShowMessageBox("Can not find an INI file to read", kIniCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  std::string value;
  if (!ini_->LookForValue("DIRECTORY_PATHS", "CompanyRoutes", value)) {
    platform::ShowMessageBox(ini_->GetErrorText(), kIniCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  companyRoutesPath_ = Trimmed(value);
  if (!ini_->LookForValue("DIRECTORY_PATHS", "LogFilePath", value)) {
    platform::ShowMessageBox(ini_->GetErrorText(), kIniCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  logPath_ = Trimmed(value);
  std::error_code ignored;  // an unwritable place shows when the page is written
  std::filesystem::create_directories(FileSystemPath(logPath_), ignored);
  ReadMapScript();
}

void CTarnwickDlg::ReadMapScript() {
  std::string value;
  if (!ini_->LookForValue("TARNWICK", "MapScript", value)) return;  // optional
  value = Trimmed(value);
  if (IsAcceptableMapScript(value)) {
    mapScript_ = value;
    return;
  }
  platform::ShowMessageBox("MapScript must be an https: or file: address without blanks, quotation marks, < or >; "
                           "the public map script is used instead",
                           kIniCaption, platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok,
                           &dialog_);
}

void CTarnwickDlg::BeginBusy() {
  busy_ = true;
  departures_->SetEnabled(false);
  destinations_->SetEnabled(false);
  dialog_.Item(kIdGetAllRoutes)->SetEnabled(false);
}

void CTarnwickDlg::EndBusy() {
  busy_ = false;
  departures_->SetEnabled(true);
  destinations_->SetEnabled(true);
  dialog_.Item(kIdGetAllRoutes)->SetEnabled(true);
  WriteState();
}

void CTarnwickDlg::ShowTexts() {
  dialog_.Item(kIdDirectory)->SetText(directoryText_);
  dialog_.Item(kIdStatus)->SetText(statusText_);
  dialog_.Refresh();
}

void CTarnwickDlg::OnGetAllRoutes() {
  if (busy_) return;
  BeginBusy();
  list_->DeleteAllItems();
  routeCount_ = 0;
  ShowCoRoutes(companyRoutesPath_, 1);
  char status[128];
  std::snprintf(status, sizeof status, "There are %d Company Routes avaialble ", routeCount_);
  statusText_ = status;
  ShowTexts();
  EndBusy();
}

void CTarnwickDlg::OnSelChangeDepartures() {
  if (busy_) return;
  BeginBusy();
  const int selection = departures_->CurrentSelection();
  const std::string code = selection >= 0 && selection < departureCount_ ? departureCodes_[selection].data() : "";
  list_->DeleteAllItems();
  ShowFilteredCoRoutes(true, code.c_str());
  char status[160];
  std::snprintf(status, sizeof status, "There are %d Company Routes avaialble  from %s", routeCount_, code.c_str());
  statusText_ = status;
  ShowTexts();
  EndBusy();
}

void CTarnwickDlg::OnSelChangeDestinations() {
  if (busy_) return;
  list_->DeleteAllItems();
  BeginBusy();
  const int selection = destinations_->CurrentSelection();
  const std::string code =
      selection >= 0 && selection < destinationCount_ ? destinationCodes_[selection].data() : "";
  destinationText_ = code;
  destinations_->SetText(destinationText_);
  ShowFilteredCoRoutes(false, code.c_str());
  char status[160];
  std::snprintf(status, sizeof status, "There are %d Company Routes avaialble to %s", routeCount_, code.c_str());
  statusText_ = status;
  ShowTexts();
  EndBusy();
}

std::string CTarnwickDlg::PagePath() const { return logPath_ + "\\" + kPageName; }

void CTarnwickDlg::OnDblclkRouteList() {
  const std::vector<int> selected = list_->SelectedRows();
  selectedRow_ = selected.empty() ? -1 : selected.back();
  if (selectedRow_ < 0 || selectedRow_ >= routeCount_) return;
  constexpr const char* kCaption = "CTarnwickDlg::OnDblclkRouteList";
  const std::string path = companyRoutesPath_ + "\\" + slots_[static_cast<size_t>(selectedRow_)].fileName;
  auto routeFile = std::make_unique<SettingsFileClass>(path, SettingsFileClass::kModeRead);
  if (!routeFile->IsOpen()) {
    platform::ShowMessageBox(routeFile->GetErrorText(), kCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  CFltPlanAccess access;
  const int count = access.ReadEntriesOnly(*routeFile);
  routeFile->Close();
  if (count < 0) {
    platform::ShowMessageBox(access.GetErrorText(), kCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  // Only waypoints whose own line gave a position are drawn.
  std::vector<PlotPoint> points;
  for (int i = 0; i < count; ++i) {
    FltPlanEntry entry{};
    if (!access.GetEntry(i, &entry) || !entry.positionRead) continue;
    PlotPoint point{};
    SafeStrCopy(point.name, entry.name, sizeof point.name);
    point.latitude = entry.latitude;
    point.longitude = entry.longitude;
    points.push_back(point);
  }
  if (points.empty()) {
    // A map centred on 0 deg N 0 deg E with nothing on it would pass for a route there.
    platform::ShowMessageBox("No waypoint of " + slots_[static_cast<size_t>(selectedRow_)].fileName +
                                 " has a position of its own: there is no route to draw",
                             kCaption, platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok,
                             &dialog_);
    WriteState();
    return;
  }
  auto page = std::make_unique<SettingsFileClass>(PagePath(), SettingsFileClass::kModeWrite);
  platform::SleepMilliseconds(kPageWaitMilliseconds);
  if (!page->IsOpen()) {
    platform::ShowMessageBox(page->GetErrorText(), kCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  GoogleMapPlot plot;
  plot.SetFile(page.get());
  plot.SetMapScript(mapScript_);
  const PlotPoint& centre = points[points.size() / 2];
  plot.WriteHeader(centre.latitude, centre.longitude);
  plot.BeginPath();
  for (const PlotPoint& point : points) plot.AddPathPoint(point);
  plot.EndPath();
  for (const PlotPoint& point : points) plot.AddMarker(point);
  plot.WriteFooter();
  page->Close();
  page.reset();
  OV_ShellOpenFile opener(PagePath().c_str(), &dialog_);
  if (!opener.ShowHelpFile()) {
    platform::ShowMessageBox(opener.GetErrorText(), kCaption, platform::MessageBoxIcon::Exclamation,
                             platform::MessageBoxButtons::Ok, &dialog_);
  }
  WriteState();
}

void CTarnwickDlg::OnAbout() { platform::ShowAboutBox("About Tarnwick", {"Tarnwick Version 3.0"}, &dialog_); }

int CTarnwickDlg::RunModal() {
  // Watched from another process: the window's place is known once shown.
  if (!stateFile_.empty()) {
    stateTimer_.Start(kStateTimerId, kStatePeriodMilliseconds, [this](int) { WriteState(); });
  }
  const int result = dialog_.RunModal();
  stateTimer_.Stop();
  WriteState();
  return result;
}

void CTarnwickDlg::WriteState() {
  if (stateFile_.empty()) return;
  std::ostringstream extra;
  extra << "tarnwick routes=" << routeCount_ << " departures=" << departureCount_
        << " destinations=" << destinationCount_ << " busy=" << (busy_ ? 1 : 0) << " selectedrow=" << selectedRow_
        << '\n';
  dialog_.WriteStateFile(stateFile_, extra.str());
}
