#pragma once
// A toggle switch of two or three positions, vertical or horizontal,
// optionally spring-loaded back to the middle. Its position is given as a pair
// of output flags: (true, false) for position 0, (false, true) for 2.
#include "ui/CBaseCockpitControl.h"
#include "ui/MouseRecord.h"

#include <string>

enum switch_type : int {
  SWITCH_VERTICAL_THREE = 1,
  SWITCH_VERTICAL_TWO = 2,
  SWITCH_HORIZONTAL_THREE = 3,
  SWITCH_HORIZONTAL_TWO = 4,
  SWITCH_VERTICAL_SPRING = 5,
  SWITCH_HORIZONTAL_SPRING = 6,
};

struct SwitchData {
  const char* imageFolder = "";
  int type = SWITCH_VERTICAL_THREE;
  std::string imageNames[3];  // positions 0, 1, 2, below imageFolder\Switches
  int originX = 0;
  int originY = 0;
  int x = 0;  // design pixels, multiplied by the scale
  int y = 0;
  double scale = 1.0;
};

// A panel item record describing a switch (InitialiseFromItem).
struct SwitchItemRecord {
  int itemId = -1;
  const char* imageFolder = "";
  int type = SWITCH_VERTICAL_THREE;
  std::string imageNames[3];
  int originX = 0;  // the first position pair: the panel's origin
  int originY = 0;
  int x = 0;        // the second pair: the switch in design pixels
  int y = 0;
  double scale = 1.0;
};

class SwitchClass : public CBaseCockpitControl {
 public:
  static constexpr int kSpringHold = 10;

  SwitchClass();
  ~SwitchClass() override;

  bool Initialise(const SwitchData* data);
  bool InitialiseFromItem(const SwitchItemRecord* item);
  void HandleMouse(const MouseRecord* mouse);
  void SetPosition(int position);
  void SetPositionFromInputs(const bool in[2]);
  int GetPosition();
  void GetOutputs(bool out[2]);
  void RestartHold() { holdCount_ = kSpringHold; }
  int GetId() const { return itemId_; }
  bool IsValid() const { return valid_; }
  int GetType() const { return type_; }

 private:
  bool IsSpring() const { return type_ == SWITCH_VERTICAL_SPRING || type_ == SWITCH_HORIZONTAL_SPRING; }
  void ComputeClickAreas();

  int itemId_ = -1;
  bool valid_ = false;
  int type_ = 0;
  int holdCount_ = 0;
  platform::Rect upper_{};
  platform::Rect lower_{};
  platform::Rect middle_{};
  platform::Rect left_{};
  platform::Rect right_{};
};
