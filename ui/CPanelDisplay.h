#pragma once
// A small digital window on a panel (the EFIS baro setting): a row of
// character cells drawn from bitmap glyphs. Each cell redraws only when its
// character changes.
#include "lib/OV_ErrorReport.h"
#include "platform/DeviceContext.h"
#include "ui/CDisplaySegment.h"

#include <array>
#include <memory>

inline constexpr int kMaxPanelDisplayChars = 49;

struct PanelDisplayData {
  int numberOfChars = 0;
  const char* imageFolder = "";
  int originX = 0;
  int originY = 0;
  int x = 0;
  int y = 0;
  double scale = 1.0;
};

class CPanelDisplay : public OV_ErrorReport {
 public:
  CPanelDisplay();
  ~CPanelDisplay();
  CPanelDisplay(const CPanelDisplay&) = delete;
  CPanelDisplay& operator=(const CPanelDisplay&) = delete;

  bool Initialise(const PanelDisplayData* data);
  // Cells past the text keep their characters.
  bool SetDisplay(const char* text, platform::DeviceContext* dc);
  // Cells past the text show a blank.
  bool SetDisplayPadded(const char* text, platform::DeviceContext* dc);
  void SetScale(double scale);
  int ScaleValue(int value) const;
  void ReportRevision();

  int GetNumberOfChars() const { return numberOfChars_; }
  bool IsInitialised() const { return initialised_; }
  const CDisplaySegment* GetSegment(int i) const;

  // The idents go to the report on the first construction only; tests reset it.
  static void ResetRevisionReported();

 private:
  bool Show(const char* text, platform::DeviceContext* dc, bool pad);

  double scale_ = 1.0;
  int numberOfChars_ = 0;
  bool initialised_ = false;
  std::array<std::unique_ptr<CDisplaySegment>, kMaxPanelDisplayChars + 1> segments_{};

  static inline bool revisionReported_ = false;
};
