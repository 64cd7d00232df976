// The route list of Tarnwick's window: the directory scans, the rows and
// the airport codes of the two combos.
#include <cstring>

#include "lib/TextFunctions.h"
#include "platform/DirectoryListing.h"
#include "platform/MessageBox.h"
#include "routeviewer/CTarnwickDlg.h"

// Splits names of the form origin_destination_route.extension: "EGLL_LFPG_R1.Flp" gives "EGLL",
// "LFPG" and "R1". A name with fewer than three parts returns false and leaves *out untouched.
bool CTarnwickDlg::SplitRouteName(const std::string& fileName, RouteName* out) {
  // At most four parts; origin, destination and route name are the first three.
  char copy[1024];
  SafeStrCopy(copy, fileName.c_str(), sizeof copy);
  // The parts point into copy, so they must be taken over as strings before the function returns.
  char* parts[5] = {};
  TokeniseMax(copy, "_", parts, 3);
  if (!parts[0] || !parts[1] || !parts[2]) return false;
  out->origin = parts[0];
  out->destination = parts[1];
  out->route = parts[2];
  // The cut is at the first dot; without a dot, find gives npos and the whole part is kept.
  out->route = out->route.substr(0, out->route.find('.'));
  return true;
}

// The counts alone empty the tables, since AddCode compares only entries below the count; the "X"
// is just filler for the unused ones.
void CTarnwickDlg::ClearAirportCodes() {
  departureCount_ = destinationCount_ = 0;
  for (auto& code : departureCodes_) SafeStrCopy(code.data(), "X", static_cast<int>(code.size()));
  for (auto& code : destinationCodes_) SafeStrCopy(code.data(), "X", static_cast<int>(code.size()));
}

namespace {
// Adds the code (4 characters at most) when the table does not hold it yet.
void AddCode(std::array<std::array<char, 12>, CTarnwickDlg::kMaxCodes>& codes, int32_t& count,
             const std::string& code) {
  // Four characters and the terminator. Codes that differ only from the fifth character on
  // therefore share one entry.
  char shortened[5];
  SafeStrCopy(shortened, code.c_str(), sizeof shortened);
  for (int i = 0; i < count; ++i) {
    if (EqualIgnoringBlanks(codes[i].data(), shortened)) return;
  }
  // The duplicate search comes first, so only a new code can be dropped here; once 1024 are held
  // it is left out without a message.
  if (count >= CTarnwickDlg::kMaxCodes) return;
  SafeStrCopy(codes[count].data(), shortened, static_cast<int>(codes[count].size()));
  ++count;
}
}  // namespace

// Works from the file name alone and does not consult the airport table, so a code can be
// collected here although AddRouteRow refuses its file.
void CTarnwickDlg::CollectAirportCodes(const std::string& fileName) {
  RouteName name;
  if (!SplitRouteName(fileName, &name)) return;
  AddCode(departureCodes_, departureCount_, name.origin);
  AddCode(destinationCodes_, destinationCount_, name.destination);
}

// Mode 1 appends rows to the list; any other mode only gathers codes for the combos. Neither the
// row count nor the code counts are reset here, so a caller wanting a fresh result clears them
// first.
void CTarnwickDlg::ShowCoRoutes(const std::string& directory, int mode) {
  directoryText_ = directory;
  ShowTexts();
  const platform::DirectoryListing listing = platform::ListDirectory(directory, "*.Flp");
  if (!listing.ok) {
    platform::ShowMessageBox(listing.errorText, "CTarnwickDlg::ShowCoRoutes", platform::MessageBoxIcon::Error,
                             platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  for (const platform::DirectoryEntry& entry : listing.entries) {
    if (entry.isDirectory) continue;
    if (mode == 1) {
      // The count moves on only for an accepted file, which keeps list rows and slots_ in step. A
      // refused file leaves its data in the slot at routeCount_, and the next file overwrites it.
      if (AddRouteRow(entry.name, routeCount_)) ++routeCount_;
    } else {
      CollectAirportCodes(entry.name);
    }
  }
}

// InsertItem creates the row with the route name in column 0, so it must come before the texts of
// columns 1 to 5.
void CTarnwickDlg::InsertRow(int row, const RouteName& name, const tarnwick::AirportRecord& origin,
                             const tarnwick::AirportRecord& destination, const std::string& fileName) {
  list_->InsertItem(row, name.route, true);
  const auto trimmedName = [](const tarnwick::AirportRecord& record) {
    // The record's name is a fixed field that may be full without a terminator; strnlen stops at
    // the field's end. Padding blanks are then removed.
    std::string text(record.name, strnlen(record.name, sizeof record.name));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  list_->SetItemText(row, 1, name.origin);
  list_->SetItemText(row, 2, trimmedName(origin));
  list_->SetItemText(row, 3, name.destination);
  list_->SetItemText(row, 4, trimmedName(destination));
  list_->SetItemText(row, 5, fileName);
  ShowTexts();
}

// The row number is also the index into slots_, so the row a user picks leads straight to its file
// and airports. Both airports must be in the table; the slot counts as filled only when this
// returns true.
bool CTarnwickDlg::AddRouteRow(const std::string& fileName, int row) {
  if (row < 0 || row >= kMaxRoutes) return false;
  RouteSlot& slot = slots_[static_cast<size_t>(row)];
  slot.fileName = fileName;  // whole: a cut name could not be opened again
  RouteName name;
  if (!SplitRouteName(fileName, &name)) return false;
  tarnwick::AirportRecord origin{}, destination{};
  airports_.GetAirportByIcao(name.origin.c_str(), &origin);
  slot.originIndex = airports_.FindIndexByIcao(name.origin.c_str());
  if (slot.originIndex < 0) return false;
  airports_.GetAirportByIcao(name.destination.c_str(), &destination);
  slot.destinationIndex = airports_.FindIndexByIcao(name.destination.c_str());
  if (slot.destinationIndex < 0) return false;
  InsertRow(row, name, origin, destination, fileName);
  return true;
}

// Here the match with the chosen code decides alone. The indices are stored as found, so code that
// reads the slot of a filtered row has to allow for a negative one.
bool CTarnwickDlg::AddFilteredRow(bool byOrigin, const std::string& fileName, int row, const char* code) {
  if (row < 0 || row >= kMaxRoutes) return false;
  RouteSlot& slot = slots_[static_cast<size_t>(row)];
  slot.fileName = fileName;
  RouteName name;
  if (!SplitRouteName(fileName, &name)) return false;
  tarnwick::AirportRecord origin{}, destination{};
  airports_.GetAirportByIcao(name.origin.c_str(), &origin);
  slot.originIndex = airports_.FindIndexByIcao(name.origin.c_str());
  airports_.GetAirportByIcao(name.destination.c_str(), &destination);
  slot.destinationIndex = airports_.FindIndexByIcao(name.destination.c_str());
  if (!EqualIgnoringBlanks(byOrigin ? name.origin.c_str() : name.destination.c_str(), code)) return false;
  InsertRow(row, name, origin, destination, fileName);
  return true;
}

// Restarts the numbering at row 0 and overwrites the slots from there. Rows already in the list
// control are not removed here, so that is up to the caller.
void CTarnwickDlg::ShowFilteredCoRoutes(bool byOrigin, const char* code) {
  routeCount_ = 0;
  directoryText_ = companyRoutesPath_;
  ShowTexts();
  const platform::DirectoryListing listing = platform::ListDirectory(companyRoutesPath_, "*.Flp");
  if (!listing.ok) {
    platform::ShowMessageBox(listing.errorText, "CTarnwickDlg::ShowFilteredCoRoutes",
                             platform::MessageBoxIcon::Error, platform::MessageBoxButtons::Ok, &dialog_);
    return;
  }
  int filesSeen = 0;
  progress_->SetPosition(0);
  for (const platform::DirectoryEntry& entry : listing.entries) {
    if (entry.isDirectory) continue;
    if (AddFilteredRow(byOrigin, entry.name, routeCount_, code)) ++routeCount_;
    // The bar counts files looked at, matching or not, and not a share of the listing: after 23
    // files it stands at 4, and the end of the loop takes it to 100.
    progress_->SetPosition(filesSeen / 5);  // one percent per five files
    ++filesSeen;
    ShowTexts();
  }
  progress_->SetPosition(100);
}
