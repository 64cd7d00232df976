#include "navdb/NavAidManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "lib/ConfigControl.h"
#include "lib/TextFunctions.h"
#include "navdb/NavLatitudeBands.h"

namespace {
const char* const kNavAidManagerIdent = "%Z% NavAidManager OV2303:01 NavAidManager $Revision: 1.8 $ ";
const char* const kNavAidManagerHeaderIdent = "%Z% NavAidManager OV2303:02 NavAidManager $Revision: 1.4 $ ";

// Ranges handed out, one after the other per manager object.
constexpr std::array<int32_t, 12> kRangeCycle = {100, 98, 97, 87, 120, 135, 134, 110, 94, 105, 115, 93};

struct StationTable {
  std::array<NavAidRecord, CNavAidManager::kMaxStations> slots;
  bool built;
  int32_t lastIndex = -1;
  NavLatitudeBands bands;
};

StationTable& Table() {
  static StationTable table{};
  return table;
}

// A station's place in the sort: a key that orders like the latitude,
// north first, and its staging position.
struct SortKey {
  uint64_t key;
  int32_t staged;
  uint32_t band;  // a coarse latitude band, north first, in the same order as the key
};

// Bands of 180 / kSortBands degrees; the band number grows as the latitude
// falls (subtraction, multiplication by a positive number and truncation
// never reverse an order), so sorting by band and then within each band by
// key gives the order of the key alone.
constexpr uint32_t kSortBands = 8192;
uint32_t SortBand(double latitude) {
  const double scaled = (90.0 - latitude) * (kSortBands / 180.0);
  return scaled >= kSortBands - 1 ? kSortBands - 1 : static_cast<uint32_t>(scaled);
}

uint64_t DescendingLatitudeKey(double latitude) {
  // -0.0 and 0.0 tie; the bits of a double then order like its value once
  // negative ones are inverted and positive ones have the sign bit set.
  const uint64_t bits = std::bit_cast<uint64_t>(latitude + 0.0);
  const uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
  return ~ascending;
}

// Stable radix sort by key, a byte per pass from `firstShift` up: equal
// keys keep their order, and it costs no unpredictable comparisons. Passes
// in which every key has the same byte are left out.
void RadixSort(std::vector<SortKey>& keys, int firstShift) {
  // Kept between builds: a build then touches no new memory.
  static std::vector<SortKey> other;
  other.resize(keys.size());
  for (int shift = firstShift; shift < 64; shift += 8) {
    std::array<size_t, 257> starts{};
    for (const SortKey& k : keys) ++starts[((k.key >> shift) & 0xFFu) + 1];
    if (std::find(starts.begin() + 1, starts.end(), keys.size()) != starts.end()) continue;
    for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    for (const SortKey& k : keys) other[starts[(k.key >> shift) & 0xFFu]++] = k;
    keys.swap(other);
  }
}

// A stable counting sort by band, then each band put in order of the whole
// key by insertion, which keeps equal keys in their order. A band holding
// many stations (stations heaped on one spot) makes the radix sort by the
// whole key take over.
void SortByKey(std::vector<SortKey>& keys) {
  constexpr uint32_t kLongestBand = 48;
  static std::vector<SortKey> sorted;  // kept between builds, like the radix sort's buffer
  static std::array<uint32_t, kSortBands + 1> starts;
  starts.fill(0);
  for (const SortKey& k : keys) ++starts[k.band + 1];
  uint32_t longest = 0;
  for (size_t band = 1; band < starts.size(); ++band) {
    longest = std::max(longest, starts[band]);
    starts[band] += starts[band - 1];
  }
  sorted.resize(keys.size());
  for (const SortKey& k : keys) sorted[starts[k.band]++] = k;
  keys.swap(sorted);
  if (longest > kLongestBand) {
    RadixSort(keys, 0);
    return;
  }
  // Each band is a run of neighbours now; sort the runs of two or more.
  for (size_t start = 0; start < keys.size();) {
    size_t end = start + 1;
    while (end < keys.size() && keys[end].band == keys[start].band) ++end;
    for (size_t i = start + 1; i < end; ++i) {
      const SortKey k = keys[i];
      size_t j = i;
      for (; j > start && k.key < keys[j - 1].key; --j) keys[j] = keys[j - 1];
      keys[j] = k;
    }
    start = end;
  }
}

// A station's frequency in hundredths, rounded half away from zero as
// lround does, without its call: truncated, then the exact rest decides.
int32_t FrequencyHundredths(double frequency) {
  const double x = frequency * 100.0;
  if (!(std::fabs(x) < 2147483647.0)) return static_cast<int32_t>(std::lround(x));
  const int64_t whole = static_cast<int64_t>(x);
  // x and its truncation lie within a factor of two of each other (or the
  // truncation is zero), so the difference is exact.
  const double rest = x - static_cast<double>(whole);
  return static_cast<int32_t>(whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0));
}

// The text's first four bytes against the ident's, both padded with zero
// bytes: up to four characters match exactly, of five only the first four count.
bool IdentMatches(const char* text, const char* ident) {
  char padded[5] = {};
  std::memcpy(padded, text, std::min<size_t>(std::strlen(text), 4));
  return std::memcmp(padded, ident, 4) == 0;
}
}  // namespace

CNavAidManager::CNavAidManager() = default;

void CNavAidManager::RegisterRevisions() {
  static bool registered = false;
  ConfigControlRegisterModule(registered, "NavAidManager", {kNavAidManagerIdent, kNavAidManagerHeaderIdent});
}

int CNavAidManager::GetNumNavAids() { return Table().lastIndex; }
bool CNavAidManager::IsBuilt() { return Table().built; }

bool CNavAidManager::StageStation(NavDataFile& file, const StationLine& station) {
  if (staging_.size() >= static_cast<size_t>(kMaxStations)) {
    report_.SetTableFull(file, "Station", kMaxStations);
    return false;
  }
  if (staging_.capacity() == 0) staging_.reserve(static_cast<size_t>(kMaxStations));
  staging_.push_back(station);
  return true;
}

void CNavAidManager::BuildStationTable() {
  StationTable& table = Table();
  if (table.built) return;
  // Descending latitude; of equal latitudes the earlier staged station first
  // (VOR file before NDB file, file order within a file).
  static std::vector<SortKey> order;  // kept between builds, like the sort's own buffer
  order.resize(staging_.size());
  for (size_t i = 0; i < staging_.size(); ++i) {
    const double latitude = staging_[i].latitude;
    order[i] = {DescendingLatitudeKey(latitude), static_cast<int32_t>(i), SortBand(latitude)};
  }
  SortByKey(order);
  writePosition_ = 0;
  table.lastIndex = -1;
  table.bands.Reset();
  // The staged stations are visited out of order: the ones a few places on
  // are fetched ahead, so the copy does not wait for memory at every station.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < order.size(); ++i) {
    if (writePosition_ >= kMaxStations) break;
    if (i + kAhead < order.size()) {
      const char* ahead = reinterpret_cast<const char*>(&staging_[static_cast<size_t>(order[i + kAhead].staged)]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + sizeof(StationLine) - 1);
    }
    StationLine& station = staging_[static_cast<size_t>(order[i].staged)];
    table.bands.Add(writePosition_, station.latitude);
    CopyStagedStation(station, writePosition_++);
    station.taken = true;
  }
  table.bands.Finish();
  table.built = true;
}

// The staged texts are zero behind their characters (the readers stage
// zeroed lines), so they are copied whole: the name's first 26 characters
// and the ident's first four, zero-filled, as a bounded copy makes them.
void CNavAidManager::CopyStagedStation(const StationLine& station, int slot) {
  NavAidRecord& record = Table().slots[static_cast<size_t>(slot)];
  record = NavAidRecord{};
  std::memcpy(record.name, station.name, sizeof(record.name) - 1);
  std::memcpy(record.ident, station.ident, sizeof(record.ident) - 1);
  record.latitude = station.latitude;
  record.longitude = station.longitude;
  record.kind = station.kind;
  record.frequency = FrequencyHundredths(station.frequency);
  record.index = slot;
  record.range = kRangeCycle[static_cast<size_t>(rangeCycle_)];
  rangeCycle_ = (rangeCycle_ + 1) % static_cast<int32_t>(kRangeCycle.size());
  Table().lastIndex = slot;
}

bool CNavAidManager::CopyNavAidRecord(int index, NavAidRecord* out) const {
  const NavAidRecord* entry = GetNavAidEntry(index);
  if (entry == nullptr || out == nullptr) return false;
  *out = *entry;
  out->range = std::clamp(out->range, kMinRange, kMaxRange);
  out->index = index;
  return true;
}

const NavAidRecord* CNavAidManager::GetNavAidEntry(int index) const {
  if (index < 0 || index > Table().lastIndex) return nullptr;
  return &Table().slots[static_cast<size_t>(index)];
}

bool CNavAidManager::IdentExists(const char* text) const {
  if (text == nullptr || std::strlen(text) > 5) return false;
  const StationTable& table = Table();
  for (int i = 0; i <= table.lastIndex; ++i) {
    if (IdentMatches(text, table.slots[static_cast<size_t>(i)].ident)) return true;
  }
  return false;
}

bool CNavAidManager::FindNavAidsByIdent(const char* text, int* out, int max) const {
  if (out == nullptr || max < 1) return false;
  std::fill_n(out, max, -1);
  if (text == nullptr || std::strlen(text) > 5) return false;
  int written = 0;
  const StationTable& table = Table();
  for (int i = 0; i <= table.lastIndex && written < max; ++i) {
    if (IdentMatches(text, table.slots[static_cast<size_t>(i)].ident)) out[written++] = i;
  }
  return written > 0;
}

int CNavAidManager::FindNavAidIndex(const char* text) const {
  std::array<int, 4> found{};
  return FindNavAidsByIdent(text, found.data(), static_cast<int>(found.size())) ? found[0] : -1;
}

int CNavAidManager::GetBandStart(double latitude) const { return Table().bands.Start(latitude); }

int CNavAidManager::GetBandEnd(double latitude) const { return Table().bands.End(latitude, GetNumNavAids()); }

bool CNavAidManager::GetStationInBox(const NavBox& box, int index, int32_t kind, NavAidRecord* out) const {
  const NavAidRecord* entry = GetNavAidEntry(index);
  if (entry == nullptr || entry->kind != kind || !box.Contains(entry->latitude, entry->longitude)) return false;
  return CopyNavAidRecord(index, out);
}

bool CNavAidManager::GetVorInBox(const NavBox& box, int index, NavAidRecord* out) const {
  return GetStationInBox(box, index, kVor, out);
}

bool CNavAidManager::GetNdbInBox(const NavBox& box, int index, NavAidRecord* out) const {
  return GetStationInBox(box, index, kNdb, out);
}

void CNavAidManager::Reset() {
  writePosition_ = vorCount_ = ndbCount_ = rangeCycle_ = 0;
  report_.Clear();
  staging_.clear();
  Table().built = false;
  Table().lastIndex = -1;
}

void CNavAidManager::ResetTable() {
  StationTable& table = Table();
  table.slots.fill(NavAidRecord{});
  table.built = false;
  table.lastIndex = -1;
  table.bands = NavLatitudeBands{};
}

size_t CNavAidManager::CopyStationTable(void* destination, size_t bytes) {
  if (destination == nullptr) return 0;
  const size_t copied = std::min(bytes, sizeof(Table().slots));
  std::memcpy(destination, Table().slots.data(), copied);
  return copied;
}

size_t CNavAidManager::CopyStagingArea(void* destination, size_t bytes) const {
  if (destination == nullptr) return 0;
  const size_t copied = std::min(bytes, staging_.size() * sizeof(StationLine));
  if (copied > 0) std::memcpy(destination, staging_.data(), copied);
  return copied;
}
