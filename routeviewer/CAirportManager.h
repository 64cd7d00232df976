#pragma once
// Tarnwick's airport look-ups over a table compiled into the program (the
// built-in one unless another is given). Its names live in namespace
// tarnwick: the navigation database's airport manager links into the same
// program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lib/OV_ErrorReport.h"
#include "routeviewer/AirportTable.h"

namespace tarnwick {

// The record the manager hands out, 112 bytes: transition altitude and
// elevation in metres.
struct AirportRecord {
  char icao[5];
  char name[50];
  char country[20];
  char reserved[5];
  double latitude;
  double longitude;
  double transitionAltitude;  // metres; 1219.2 where the table holds none
  double elevation;           // metres
};
static_assert(sizeof(AirportRecord) == 112);
static_assert(offsetof(AirportRecord, country) == 55);
static_assert(offsetof(AirportRecord, latitude) == 80);
static_assert(offsetof(AirportRecord, transitionAltitude) == 96);
static_assert(offsetof(AirportRecord, elevation) == 104);

class CAirportManager : public OV_ErrorReport {
 public:
  static constexpr double kDefaultTransitionAltitude = 1219.2;  // metres, 4,000 ft

  explicit CAirportManager(std::span<const AirportTableRecord> table = BuiltInAirportTable());
  ~CAirportManager();

  int GetNumAirports() const { return static_cast<int>(table_.size()); }
  // The last record whose code equals the text (blanks left out); false,
  // and the output untouched, when none is or that record is invalid.
  bool GetAirportByIcao(const char* icao, AirportRecord* out);
  // The last record whose code contains the text; -1 when none does or that
  // record is invalid.
  int FindIndexByIcao(const char* icao);
  bool CopyAirportRecord(int index, AirportRecord* out) const;
  int GetCurrentIndex() const { return currentIndex_; }

 private:
  static void ReportRevision();
  static bool IsValid(const AirportTableRecord& record) { return record.latitude >= -90.0; }

  // Each record's code as stored and without its blanks, zero-padded, so
  // that a look-up compares eight bytes a record.
  using Code = std::array<char, 8>;
  static Code CodeOf(const char* text, size_t length, bool withoutBlanks);
  static uint64_t Word(const Code& code);

  std::span<const AirportTableRecord> table_;
  std::vector<Code> codes_;
  std::vector<uint64_t> blankFreeCodes_;
  int32_t currentIndex_ = 0;
  int32_t searchCounter_ = 0;
};

}  // namespace tarnwick
