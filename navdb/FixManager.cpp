/*
 * Keeps the fixes in one table shared by all manager objects and answers look-ups by index, name
 * and position. A load runs StartFixRead, then StoreFix for each fix, then FinishFixRead, which
 * sets the loaded flag the look-ups depend on. Searches walk the slots from the first, so hits
 * come in storage order. The hit list and the current index belong to the object that searched,
 * not to the table.
 */
#include "navdb/FixManager.h"

#include <algorithm>
#include <cstring>

#include "lib/ConfigControl.h"
#include "navdb/NavLatitudeBands.h"

namespace {
const char* const kFixManagerIdent = "%Z% FixManager OV2302:01 FixManager $Revision: 1.7 $ ";
const char* const kFixManagerHeaderIdent = "%Z% FixManager OV2302:02 FixManager $Revision: 1.3 $ ";
const char* const kReadFixDataIdent = "%Z% FixManager OV2302:03 ReadFixData $Revision: 1.5 $ ";

struct FixTable {
  std::array<FixRecord, CFixManager::kMaxFixes> slots;
  int32_t count;
  bool loaded;
  NavLatitudeBands bands;
};

FixTable& Table() {
  static FixTable table{};
  return table;
}
}  // namespace

CFixManager::CFixManager() { RegisterRevisions(); }

void CFixManager::RegisterRevisions() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "FixManager", {kFixManagerIdent, kFixManagerHeaderIdent, kReadFixDataIdent});
}

const char* CFixManager::GetReadFixDataRevision() { return kReadFixDataIdent; }

int CFixManager::GetNumFixes() { return Table().count; }
bool CFixManager::IsLoaded() { return Table().loaded; }

bool CFixManager::StoreFix(NavDataFile& file, const FixRecord& fix) {
  FixTable& table = Table();
  if (table.count >= kMaxFixes) {
    report_.SetTableFull(file, "Fix", kMaxFixes);
    return false;
  }
  // Must come before the count goes up below: the bands are given the slot this fix is about to
  // take.
  table.bands.Add(table.count, fix.latitude);
  table.slots[static_cast<size_t>(table.count++)] = fix;
  return true;
}

void CFixManager::StartFixRead() {
  Table().count = 0;
  Table().bands.Reset();
}

void CFixManager::FinishFixRead(const NavDataFile& file) {
  FixTable& table = Table();
  if (table.count == 0) report_.AddEmptyFile(file, "fixes");
  table.loaded = table.count > 0;
  table.bands.Finish();
}

bool CFixManager::GetFix(int index, FixRecord* out) const {
  if (out == nullptr || !IsLoaded() || index < 0 || index >= Table().count) return false;
  *out = Table().slots[static_cast<size_t>(index)];
  return true;
}

// Matches every name that contains the text. The current index ends on the last hit while the list
// keeps the first ten: with 12 hits GetMatchCount gives 10 and the current index is that of the
// twelfth. Without a hit the current index keeps its old value, so callers must go by the return
// value.
bool CFixManager::SearchFix(const char* text) {
  if (!IsLoaded() || text == nullptr) return false;
  matches_.fill(-1);
  matchCount_ = 0;
  bool found = false;
  const FixTable& table = Table();
  for (int i = 0; i < table.count; ++i) {
    if (std::strstr(table.slots[static_cast<size_t>(i)].name, text) == nullptr) continue;
    currentIndex_ = i;
    found = true;
    if (matchCount_ < kMaxMatches) matches_[static_cast<size_t>(matchCount_++)] = i;
  }
  return found;
}

bool CFixManager::FindFix(const char* text, FixRecord* out) { return SearchFix(text) && GetFix(currentIndex_, out); }

int CFixManager::FindFixIndex(const char* text) { return SearchFix(text) ? currentIndex_ : -1; }

int CFixManager::GetMatch(int n) const { return (n >= 0 && n < matchCount_) ? matches_[static_cast<size_t>(n)] : -1; }

bool CFixManager::FindFixesByName(const char* text, int* out, int max) const {
  if (!IsLoaded() || out == nullptr || max < 1) return false;
  // Filled before the text is checked, so a refused text still leaves -1 throughout; an unloaded
  // table leaves the array untouched.
  std::fill_n(out, max, -1);
  if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxNameLength)) return false;
  int written = 0;
  const FixTable& table = Table();
  for (int i = 0; i < table.count && written < max; ++i) {
    if (std::strcmp(table.slots[static_cast<size_t>(i)].name, text) == 0) out[written++] = i;
  }
  return written > 0;
}

// While nothing is loaded both band limits are 0, so an inclusive scan tries index 0 once and
// GetFixInBox refuses it.
int CFixManager::GetBandStart(double latitude) const {
  return IsLoaded() ? Table().bands.Start(latitude) : 0;
}

int CFixManager::GetBandEnd(double latitude) const {
  return IsLoaded() ? Table().bands.End(latitude, Table().count) : 0;
}

bool CFixManager::GetFixInBox(const NavBox& box, int index, FixRecord* out) const {
  if (!IsLoaded() || index < 0 || index >= Table().count) return false;
  const FixRecord& fix = Table().slots[static_cast<size_t>(index)];
  if (!box.Contains(fix.latitude, fix.longitude)) return false;
  if (out != nullptr) *out = fix;
  return true;
}

// Two digits, one of N, S, E or W, then two digits: 50N10 passes, 5010N fails at its third
// character. Anything after the fifth character is ignored.
bool CFixManager::IsCoordinateName(const char* name) {
  if (name == nullptr || std::strlen(name) < 5) return false;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return digit(name[0]) && digit(name[1]) && std::strchr("NSEW", name[2]) != nullptr && name[2] != '\0' &&
         digit(name[3]) && digit(name[4]);
}

size_t CFixManager::CopyFixTable(void* destination, size_t bytes) {
  if (destination == nullptr) return 0;
  // The limit is the size of the whole slot array, filled or not, rather than of the stored fixes
  // alone.
  const size_t copied = std::min(bytes, sizeof(Table().slots));
  std::memcpy(destination, Table().slots.data(), copied);
  return copied;
}

void CFixManager::ClearFixTable() {
  FixTable& table = Table();
  table.slots.fill(FixRecord{});
  table.count = 0;
  table.loaded = false;
  table.bands = NavLatitudeBands{};
}
