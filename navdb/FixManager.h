#pragma once
// The fix table: one process-wide table of up to 290,000 named en-route
// points, loaded once from the fix file ("name|latitude|longitude" lines,
// listed by descending latitude), with latitude bands so that a display scans
// only the fixes near the aircraft. Searches answer -1 for "none found".
#include <array>
#include <cstdint>
#include <istream>
#include <string_view>

#include "lib/OV_ErrorReport.h"
#include "navdb/NavBox.h"
#include "navdb/NavReadReport.h"

class NavDataFile;

struct FixRecord {
  char name[10];
  double latitude;
  double longitude;
};

class CFixManager : public OV_ErrorReport {
 public:
  static constexpr int kMaxFixes = 290000;
  static constexpr int kMaxMatches = 10;
  static constexpr int kMaxNameLength = 10;  // longest text FindFixesByName accepts

  CFixManager();

  // Loads the table once per process; later calls answer true at once. A
  // file that opens but holds no valid fix answers true and leaves the table
  // unloaded.
  bool ReadFixDataBase(const char* path);
  bool ReadFixDataBase(std::istream& stream, std::string_view name);
  bool ReadFixFileBlankSeparated(const char* path);
  bool ReadFixFileBlankSeparated(std::istream& stream, std::string_view name);

  static int GetNumFixes();
  static int GetMaxFixes() { return kMaxFixes; }
  static bool IsLoaded();
  int GetBadLineCount() const { return report_.BadLineCount(); }
  bool IsTableFull() const { return report_.IsTableFull(); }
  const NavReadReport& GetReadReport() const { return report_; }

  bool GetFix(int index, FixRecord* out) const;
  bool SearchFix(const char* text);
  bool FindFix(const char* text, FixRecord* out);
  int FindFixIndex(const char* text);  // -1 when not loaded or nothing matched
  int GetCurrentIndex() const { return currentIndex_; }
  int GetMatchCount() const { return matchCount_; }
  int GetMatch(int n) const;  // -1 outside the match list
  bool FindFixesByName(const char* text, int* out, int max) const;

  // A band's scan runs from GetBandStart to GetBandEnd of one latitude, both
  // included.
  int GetBandStart(double latitude) const;
  int GetBandEnd(double latitude) const;
  bool GetFixInBox(const NavBox& box, int index, FixRecord* out) const;

  static bool IsCoordinateName(const char* name);
  static const char* GetReadFixDataRevision();
  static size_t CopyFixTable(void* destination, size_t bytes);
  static void ClearFixTable();  // the reset for tests

 private:
  static void RegisterRevisions();
  using LineReader = bool (CFixManager::*)(NavDataFile&);
  bool ReadFrom(const char* path, LineReader reader);
  bool ReadFrom(std::istream& stream, std::string_view name, LineReader reader);
  bool ReadFixFile(NavDataFile& file);
  bool ReadBlankSeparatedLines(NavDataFile& file);
  bool StoreFix(NavDataFile& file, const FixRecord& fix);
  static void StartFixRead();
  void FinishFixRead(const NavDataFile& file);

  NavReadReport report_;
  int32_t currentIndex_ = 0;
  std::array<int32_t, kMaxMatches> matches_{};
  int32_t matchCount_ = 0;
};
