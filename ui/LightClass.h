#pragma once
// An indicator lamp with an on and an off image, described like a button.
#include "ui/CButtonClass.h"

class LightClass : public CButtonClass {
 public:
  LightClass();
  ~LightClass() override;

  bool Initialise(const ButtonData* data);
  // Lit when either input is set.
  void UpdateLight(bool input1, bool input2);
  void UpdatePowered(bool powered, bool input1, bool input2);
  void DrawIf(bool show, platform::DeviceContext* dc);
  void DrawOnImageAt(platform::DeviceContext* dc, int x, int y);
  bool IsLit() const { return GetState() == 0; }

  static const char* const kImageFiles[4];
};
