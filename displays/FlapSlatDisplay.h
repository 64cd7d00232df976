#pragma once
// The flap and slat indicator of the engine/warning display: a wing-root
// outline, the slat symbol running down and left along its track and the
// flap symbol down and right along its own, blue target symbols, detent
// marks, the configuration text and the "S" and "F" letters with their lock
// and relief messages. A symbol's position along its track is a percentage,
// 100 x (angle / 32)^4.
#include <array>
#include <cstdint>

#include "ui/CBaseDisplayItem.h"

struct FlapSlatInput {
  int32_t configuration = 0;  // the flap code, widened as a signed byte
  uint8_t noTarget = 0;       // non-zero: no target symbols
  float flapAngle = 0.0f;
  float slatAngle = 0.0f;
  float flapTarget = 0.0f;
  float slatTarget = 0.0f;
  uint8_t lockBits = 0;
  uint8_t flash = 0;
};

class FlapSlatDisplay : public CBaseDisplayItem {
 public:
  // Lock bits.
  static constexpr uint8_t kFlapAmber = 0x01;
  static constexpr uint8_t kSlatAmber = 0x02;
  static constexpr uint8_t kFlapRelief = 0x04;
  static constexpr uint8_t kSlatLocked = 0x08;
  static constexpr uint8_t kFlapLocked = 0x10;
  static constexpr uint8_t kAlphaLock = 0x20;

  // A straight track: position 0 at the base, 100 at the start.
  struct Track {
    platform::Point start{};
    platform::Point base{};
    double slope = 0.0;
    double step = 0.0;
    platform::Point At(double position) const;
  };

  FlapSlatDisplay();

  static double AngleToPosition(double angle);

  void Layout() override;
  void Update(const FlapSlatInput& input);

  const Track& GetSlatTrack() const { return slatTrack_; }
  const Track& GetFlapTrack() const { return flapTrack_; }
  platform::Point GetSlatExtension() const { return slatExtension_; }
  platform::Point GetFlapExtension() const { return flapExtension_; }
  int GetSymbolDepth() const { return depth_; }
  platform::Point GetConfigurationAnchor() const { return configurationAnchor_; }
  platform::Point GetFlapLetterAnchor() const { return flapAnchor_; }
  platform::Point GetSlatLetterAnchor() const { return slatAnchor_; }
  bool IsFlapFree() const { return flapFree_; }
  bool IsSlatFree() const { return slatFree_; }

 private:
  void DrawSlatSymbol(double position, platform::ColourRef colour);
  void DrawFlapSymbol(double position, platform::ColourRef colour);
  void DrawTravelLine(const Track& track, platform::Point extension, double position, platform::ColourRef colour);
  void DrawWingOutline(platform::ColourRef colour);
  void DrawDetents();
  void DrawConfigurationText();
  // The letters' texts and lock flags; drawn only when asked.
  void Letters(bool draw);
  void Line(platform::Point a, platform::Point b, platform::ColourRef colour);

  FlapSlatInput input_{};
  platform::Point configurationAnchor_{};
  platform::Point flapAnchor_{};
  platform::Point slatAnchor_{};
  int depth_ = 0;
  platform::Point slatExtension_{};
  platform::Point flapExtension_{};
  Track slatTrack_{};
  Track flapTrack_{};
  platform::Point slatReference_{};
  platform::Point flapReference_{};
  platform::Point slatCorner_{};
  platform::Point flapCorner_{};
  bool flapFree_ = false;
  bool slatFree_ = false;
  platform::ColourRef flapColour_ = 0;
  platform::ColourRef slatColour_ = 0;
  bool firstFrame_ = true;
};
