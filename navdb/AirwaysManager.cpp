/*
 * Keeps one airway result of at most 200 fixes and ten region blocks, and answers questions about
 * them. Region codes become three-letter names through a table, and names are compared without
 * regard to blanks. SetRegion() or ClearResult() has to run before a new airway is collected,
 * because AddAirwayFix() appends at fixCount_. The getters then read the stored result, partly
 * through one shared text buffer.
 */
#include "navdb/AirwaysManager.h"

#include <algorithm>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"
#include "navdb/NavDataFile.h"

namespace {
const char* const kAirwaysManagerIdent = "%Z% AirwaysManager OV2305:01 AirwaysManager $Revision: 1.5 $ ";
const char* const kCheckingAirwaysIdent = "%Z% AirwaysManager OV2305:02 CheckingAirways $Revision: 1.4 $ ";
const char* const kAirwaysManagerHeaderIdent = "%Z% AirwaysManager OV2305:03 AirwaysManager $Revision: 1.2 $ ";

// The order follows airway_region: code minus one is the index, so code 3 gives "SPA".
// RegionName() and RegionCodeOf() both spell out the limit of 10 and have to change along with
// this table.
constexpr std::array<const char*, 10> kRegionNames = {"USA", "EUR", "SPA", "AFR", "CAN",
                                                      "PAC", "EEU", "MES", "LAM", "SAM"};
}  // namespace

AirwaysManager::AirwaysManager() {
  RegisterRevisions();
  ClearResult();
  for (AirwayData& block : regionBlocks_) {
    block = AirwayData{};
    // A lastIndex of 0 would mean one stored fix, so an empty block needs -1; BlockContains() then
    // compares nothing.
    block.lastIndex = -1;
  }
  result_.regionCode = 0;
}

void AirwaysManager::RegisterRevisions() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "AirwaysManager",
                              {kAirwaysManagerIdent, kCheckingAirwaysIdent, kAirwaysManagerHeaderIdent});
}

const char* AirwaysManager::RegionName(int32_t code) {
  return (code >= 1 && code <= 10) ? kRegionNames[static_cast<size_t>(code - 1)] : "";
}

// The loop does not stop at a match, so the highest matching code wins: "USA CAN" gives 5, not 1.
// The match is case-sensitive and may lie anywhere in the text. The answer also stays in
// lastRegionCode_.
int32_t AirwaysManager::RegionCodeOf(const char* text) {
  lastRegionCode_ = AIRWAY_REGION_NONE;
  if (text == nullptr) return lastRegionCode_;
  for (int32_t code = 1; code <= 10; ++code) {
    if (std::strstr(text, RegionName(code)) != nullptr) lastRegionCode_ = code;
  }
  return lastRegionCode_;
}

bool AirwaysManager::AirwayNameEquals(const char* field, const char* airway) {
  if (field == nullptr || airway == nullptr) return false;
  // The field's first nine characters against the airway's first 999, both
  // without their blanks, compared where they lie: every line of a look-up
  // asks, and most name another airway.
  constexpr size_t kFieldCompared = 9;
  constexpr size_t kAirwayCompared = 999;
  // The two indices skip blanks independently, so "UL 9" equals "UL9". A terminator is not a
  // blank, so neither index runs past the end of its string. Reaching a length limit counts as the
  // end of the text; two blank names are equal.
  for (size_t i = 0, j = 0;; ++i, ++j) {
    while (i < kFieldCompared && field[i] == ' ') ++i;
    while (j < kAirwayCompared && airway[j] == ' ') ++j;
    const char fromField = i < kFieldCompared ? field[i] : '\0';
    const char fromAirway = j < kAirwayCompared ? airway[j] : '\0';
    if (fromField != fromAirway) return false;
    if (fromField == '\0') return true;
  }
}

bool AirwaysManager::CheckFilePath(const std::string& path) {
  if (path.size() < 1) {
    SetErrorText("File Path seems too small");
    return false;
  }
  if (path.size() > kMaxPathLength) {
    SetErrorText("File Path seems too big");
    return false;
  }
  return true;
}

// Old names and positions stay in the array, so readers have to stop at lastIndex. The airway name
// and region code are not reset either.
void AirwaysManager::ClearResult() {
  for (AirwayFix& fix : result_.fixes) fix.sequence = -1;
  result_.lastIndex = -1;
  fixCount_ = 0;
  cut_ = false;
  regionFilter_.clear();
}

void AirwaysManager::SetRegion(int32_t code) {
  // ClearResult() empties regionFilter_, so it has to run before the new filter is stored.
  // AIRWAY_REGION_NONE (11) leaves the filter empty.
  ClearResult();
  regionFilter_ = RegionName(code);
}

// Position is not checked here; the caller keeps it within 0..199 and ascending, since lastIndex
// simply becomes the latest position.
void AirwaysManager::AddFix(AirwayData& block, int position, const AirwayLine& line) {
  AirwayFix& fix = block.fixes[static_cast<size_t>(position)];
  fix.sequence = line.sequence;
  SafeStrCopy(fix.name, line.fixName, sizeof(fix.name));
  fix.latitude = line.latitude;
  fix.longitude = line.longitude;
  fix.high = line.high;
  block.lastIndex = position;
}

// Beyond 200 fixes the rest of a run is dropped, and the result is marked
// cut so that the look-up refuses it.
void AirwaysManager::AddAirwayFix(const AirwayLine& line) {
  if (fixCount_ >= kMaxFixes) {
    cut_ = true;
    return;
  }
  // The count is raised after use, so lastIndex stays fixCount_ - 1: the 200th fix goes into slot
  // 199.
  AddFix(result_, fixCount_++, line);
}

// The inner max keeps the upper bound at 0 for an empty result, because std::clamp is undefined
// when the upper bound is below the lower.
int AirwaysManager::ClampIndex(int index) const { return std::clamp(index, 0, std::max(result_.lastIndex, 0)); }

// Copies in flying order, whichever way the airway is stored. Entry 5 and exit 2 give fixes 5, 4,
// 3, 2, or 4, 3, 2 without the entry. Equal indices without the entry give 0. Just the fixes are
// written; the caller takes their number from the return value, not from out->lastIndex.
int AirwaysManager::GetAirwayFixes(AirwayData* out, bool includeEntry) const {
  if (out == nullptr || result_.lastIndex < 0) return 0;
  const int entry = ClampIndex(entryIndex_);
  const int exit = ClampIndex(exitIndex_);
  int copied = 0;
  if (entry >= exit) {
    for (int i = includeEntry ? entry : entry - 1; i >= exit; --i) out->fixes[static_cast<size_t>(copied++)] = result_.fixes[static_cast<size_t>(i)];
  } else {
    for (int i = includeEntry ? entry : entry + 1; i <= exit; ++i) out->fixes[static_cast<size_t>(copied++)] = result_.fixes[static_cast<size_t>(i)];
  }
  return copied;
}

void AirwaysManager::GetAirwayData(AirwayData* out) const {
  if (out != nullptr) *out = result_;
}

// The pointer leads into textBuffer_, which GetResultRegionName() also fills, so the text has to
// be used or copied before the next such call.
const char* AirwaysManager::GetAirwayName() {
  SafeStrCopy(textBuffer_.data(), result_.name, static_cast<int>(textBuffer_.size()));
  return textBuffer_.data();
}

bool AirwaysManager::BlockContains(const AirwayData& block, const char* fixName) {
  if (fixName == nullptr) return false;
  const int last = std::min(block.lastIndex, kMaxFixes - 1);
  for (int i = 0; i <= last; ++i) {
    if (EqualIgnoringBlanks(block.fixes[static_cast<size_t>(i)].name, fixName)) return true;
  }
  return false;
}

bool AirwaysManager::ContainsFix(const char* fixName) {
  // The answer replaces found_, so IsFound() afterwards reports this test.
  found_ = BlockContains(result_, fixName);
  return found_;
}

const char* AirwaysManager::GetResultRegionName(int entry) {
  textBuffer_.fill('\0');
  if (entry >= 0 && entry < kMaxRegions) {
    SafeStrCopy(textBuffer_.data(), RegionName(regionResults_[static_cast<size_t>(entry)].regionCode),
                static_cast<int>(textBuffer_.size()));
  }
  return textBuffer_.data();
}

bool AirwaysManager::RegionBlockContainsFix(int block, const char* fixName) const {
  if (block < 0 || block >= kMaxRegions) return false;
  return BlockContains(regionBlocks_[static_cast<size_t>(block)], fixName);
}
