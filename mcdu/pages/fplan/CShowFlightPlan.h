#pragma once
// The flight-plan list display: a window of up to six plan slots drawn as
// MCDU lines, one data row per waypoint (name, then time, speed and altitude
// or EFOB and wind) and on the label row below it the leg to the next
// waypoint (course or track, distance, airway). Embedded in F-PLN (rows 1 to
// 5, with the column heading) and DIR TO (a range of rows); it writes into
// its owner's side of the screen image.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "navdb/WayPointRecord.h"

// What the owner binds the list display to.
struct ShowFlightPlanInit {
  int32_t Side;
  FmcSharedData* Data;
  CRouteManager* Route;
  OV_P_0001_02_genericSim* Shared;
  bool Secondary;  // the secondary flight plan's colours
};

class CShowFlightPlan : public CMcduBasePage {
 public:
  static constexpr int kRows = 6;
  using RowSlots = std::array<int32_t, kRows>;

  CShowFlightPlan() = default;

  using CMcduBasePage::Initialise;
  bool Initialise(const ShowFlightPlanInit& init);
  // The F-PLN form: the heading and data rows 1 to 5 from the first five slots.
  void ShowList(const RowSlots& slots, bool efobView);
  // The DIR TO form: rows first to last (0 to 5), the rows above blanked.
  void ShowListRange(const RowSlots& slots, bool efobView, int32_t firstRow, int32_t lastRow);
  void SetShowHeading(bool show) { showHeading_ = show; }
  bool IsShowingHeading() const { return showHeading_; }

 private:
  // What a row is drawn from.
  struct RowLine {
    waypoint Record;
    int32_t DataRow;
    int32_t LabelRow;       // the row below; -1 when the row has no leg line
    double LegMiles;        // to the next waypoint
  };

  void ShowHeading();
  bool ReadRow(int32_t slot, int32_t row, RowLine* line);
  void ShowFirstRow(int32_t slot, int32_t row, bool updatePrevious);
  void ShowRow(const RowLine& line, bool toRow);
  void ShowFromLine(const RowLine& line);
  void ShowOrdinaryRow(const RowLine& line, bool toRow);
  void ShowAlternateRow(const RowLine& line);
  void ShowBlankRows(int32_t firstRow);
  bool HasLegLine(int32_t row) const;

  // Columns (ShowFlightPlanColumns.cpp).
  void ShowTimeColumn(const RowLine& line);
  void ShowSpeedColumn(const RowLine& line);
  void ShowAltitudeColumn(const RowLine& line);
  void ShowWindColumn(const RowLine& line);
  void ShowLegLine(const RowLine& line, bool distanceOnly);
  uint8_t NameColour(const waypoint& record) const;
  uint8_t LegColour(const waypoint& record) const;
  uint8_t TimeColour(const waypoint& record) const;
  void Put(int32_t row, bool labelRow, int32_t column, const char* text, uint8_t colour, bool large);

  RowSlots slots_{-1, -1, -1, -1, -1, -1};
  bool efobView_ = false;
  double previousAltitude_ = 0.0;  // m, estimated altitude of the row above
  double previousSpeed_ = 0.0;     // target speed of the row above
  bool showHeading_ = true;
  bool rangeForm_ = false;
};
