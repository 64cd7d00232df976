#pragma once
// The MCDU drawn on the cockpit picture: 12 line-select keys, 4 slew keys,
// 13 page keys, 41 alphanumeric keys, the CLR key and 4 annunciators around
// the screen. Once per tick the main dialog hands it the mouse; the panel
// writes the pressed key, the page key and the typed scratchpad text into its
// side's key record, runs the CLR key, and switches its lights from the light
// requests of the screen image. On repaint it draws its keys and lights and
// the screen image, taking over the scratchpad message the FMS left there.
//
// Sources by responsibility: CMcduPanel.cpp (set-up, binding, scratchpad),
// CMcduPanelInput.cpp (the frame, CLR, key logs), CMcduPanelLights.cpp,
// CMcduPanelScreen.cpp (grid, screen drawing, message take-over).
#include "lib/LogFileClass.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/OV_Remember.h"
#include "mcdu/CMcduPanelKeys.h"
#include "platform/ColourRef.h"
#include "platform/DrawingTypes.h"
#include "ui/CBasePanel.h"
#include "ui/CButtonClass.h"
#include "ui/LightClass.h"
#include "ui/MouseRecord.h"

#include <array>
#include <cstdint>
#include <string_view>

class CBaseDisplay;
namespace platform {
class DeviceContext;
}

// What the main dialog hands over when it lays out its displays.
struct McduDisplayRecord {
  double scale = 1.0;
  int left = 0;  // the screen rectangle on the dialog picture
  int top = 0;
  int right = 0;
  int bottom = 0;
  CBaseDisplay* display = nullptr;  // the dialog's drawing object (fonts 193 and 140)
  OV_P_0001_02_genericSim* record = nullptr;
};

// Ten values of which the second to seventh are the row centres, relative to
// the panel origin.
using McduFixedRowRecord = std::array<int32_t, 10>;

class CMcduPanel : public CBasePanel {
 public:
  static constexpr int kScratchpadSize = 26;  // 25 characters and the terminator
  static constexpr int kScratchpadShownColumns = 23;
  static constexpr int kDefaultHoldDown = 22;
  static constexpr int kMessagePulseFrames = 5;

  CMcduPanel();
  ~CMcduPanel() override;
  CMcduPanel(const CMcduPanel&) = delete;
  CMcduPanel& operator=(const CMcduPanel&) = delete;

  // The per-frame hook of the panel base: the MCDU does its work in ProcessInput.
  void UpdateFromInputs() override;
  bool BindRecordBlocks() override { return BindSharedRecords(); }

  bool Initialise(const char* bitmapFolder, int panelY, int panelX, int side, double scale);
  // Fits 7 to 9: the key record at 66972 and the main screen image; fits 10
  // to 13: the key record at 112980 and the screen copy; else nothing, false.
  bool BindSharedRecords();
  void InitialisePanelTimer(double timeStep);
  void SetHoldDownCount(int frames);

  void ProcessInput(const MouseRecord* mouse);
  // Keys, lights, then the screen through the drawing object.
  void Draw(platform::DeviceContext* dc);

  // ---- Screen ----
  void SetDisplayScale(const McduDisplayRecord& display);
  void SetFixedRowPositions(const McduFixedRowRecord& record);
  void SetUpCharacterPositions();
  void DrawScreen();
  // The pixel rows [top, bottom) of one line of the screen.
  struct Band {
    int top = 0;
    int bottom = 0;
  };
  Band TitleBand() const;
  Band LabelBand(size_t row) const;
  Band DataBand(size_t row) const;
  Band ScratchpadBand() const;
  void DrawCharacter(int x, int y, char c, platform::ColourRef colour, bool large, Band band);
  void DrawAttributedCharacter(char c, int x, int y, bool large, int colourValue, Band band);
  // Moves a waiting Message of the screen image into the scratchpad and
  // starts the MessageTaken pulse; DrawScreen runs it on every powered repaint.
  // While the line holds typed text the message waits in the screen image,
  // and the clear order leaves the typed text alone.
  void TakeMessage();
  static platform::ColourRef AttributeColour(int colourValue);
  static platform::ColourRef MessageColourOf(int messageColour);

  // ---- Scratchpad ----
  void AddCharacter(char c);
  void RemoveLastCharacter();
  void ClearScratchpad();
  bool IsScratchpadEmpty() const { return scratchpadLength_ == 0; }
  // The line holds what the trainee put there (typed characters or the CLR
  // order), not a message or what is left of one.
  bool HoldsTypedText() const { return typedText_ && !IsScratchpadEmpty(); }

  // ---- State, for the host and tests ----
  std::string_view GetScratchpadText() const { return {scratchpad_.data(), static_cast<size_t>(scratchpadLength_)}; }
  bool IsScratchpadShown() const { return scratchpadShown_; }
  bool IsMessageShown() const { return messageShown_; }
  int GetMessageColour() const { return messageColour_; }
  int GetHoldDownCount() const { return clrHoldDown_; }
  int GetSide() const { return side_; }
  int GetFrameCount() const { return frameCounter_; }
  bool IsDisplaySetUp() const { return displaySetUp_; }
  McduData* GetKeyRecord() const { return keys_; }
  McduScreenData* GetScreenImage() const { return screen_; }
  bool IsLightOn(int index) const;
  const LightClass& GetLight(int index) const { return lights_[static_cast<size_t>(index)]; }
  // Top-left corner of data-row cell (row 0..5, column 0..24).
  platform::Point GetCellPosition(int row, int column) const;
  int GetLargeHeight() const { return largeHeight_; }
  int GetSmallHeight() const { return smallHeight_; }
  int GetBoxSize() const { return boxSize_; }
  int GetColumnWidth() const { return columnWidth_; }
  int GetScratchpadY() const { return scratchpadY_; }
  const platform::Rect& GetScreenRect() const { return screenRect_; }
  // Where the panel placed a key on the dialog, by the key's code: LskCode
  // for the line-select and slew keys (group 0), FunctionKey for the page
  // keys (1), the typed character for the alphanumeric keys (2), any code
  // for CLR (3). False when the panel has no such key.
  bool GetKeyRect(int group, int32_t code, platform::Rect* out) const;

 private:
  // Input frame steps.
  bool PollLineSelectKeys(const MouseRecord* mouse, int* pressedId);
  void PressLineSelectKey(int itemId);
  bool PollPageKeys(const MouseRecord* mouse);
  bool PollAlphanumericKeys(const MouseRecord* mouse);
  void ProcessClrKey(const MouseRecord* mouse);
  void StepClrHold();
  void LogKeyCode(int32_t code);
  void LogPageKey(int32_t code);
  void StepMessagePulse();
  // Writes the scratchpad text into the key record; while a line-select key
  // is held the record keeps the text handed over with it until release.
  void WriteKeyRecordScratchpad();
  void SetScratchpadText(std::string_view text);

  // Lights.
  void UpdateLights();
  void SwitchAllLightsOff();

  // Screen.
  void DrawScratchpadLine();
  void CopyScreenFirstPart();
  void CopyScreenSecondPart();

  std::array<CButtonClass, mcdu_panel::kLineSelectKeys> lineSelectKeys_;
  std::array<CButtonClass, mcdu_panel::kSlewKeys> slewKeys_;
  std::array<CButtonClass, mcdu_panel::kPageKeys> pageKeys_;
  std::array<CButtonClass, mcdu_panel::kAlphanumericKeys> alphanumericKeys_;
  CButtonClass clrKey_;
  std::array<LightClass, mcdu_panel::kLights> lights_;

  McduData* keys_ = nullptr;
  McduScreenData* screen_ = nullptr;
  int side_ = 0;
  std::array<char, 1000> bitmapFolder_{};

  std::array<char, kScratchpadSize> scratchpad_{};
  int scratchpadLength_ = 0;
  bool scratchpadShown_ = false;
  bool messageShown_ = false;
  bool typedText_ = false;  // see HoldsTypedText
  int messageColour_ = 0;
  bool typingAllowed_ = false;
  int pressedKey_ = 0;
  bool lineKeyHeld_ = false;  // a line-select key handed the scratchpad over and is still down
  int clrState_ = 0;          // 0 idle, 2 held, 3 clear-all due
  int clrHoldCount_ = 0;
  int clrHoldDown_ = kDefaultHoldDown;
  bool clrPressed_ = false;
  bool characterRemoved_ = false;
  int messagePulse_ = 0;
  int frameCounter_ = 0;

  OV_Remember anyKeyPressed_;
  OV_Remember pressedKeyId_;
  OV_Remember lastPageKeyLogged_;
  OV_Remember clrPressedDetector_;
  std::array<OV_Remember, mcdu_panel::kLights> lightConditions_;
  std::array<bool, mcdu_panel::kLights> lightStates_{};
  bool keyLogArmed_ = false;
  LogFileClass log_;

  // Screen geometry.
  bool displaySetUp_ = false;
  CBaseDisplay* display_ = nullptr;
  platform::Rect screenRect_{};
  int width_ = 0;
  int height_ = 0;
  int titleHeight_ = 0;
  int linePairHeight_ = 0;
  int columnWidth_ = 0;
  int largeHeight_ = 0;
  int smallHeight_ = 0;
  int largeSmallDifference_ = 0;
  int boxSize_ = 0;
  int scratchpadY_ = 0;
  bool fixedRows_ = false;
  std::array<int32_t, 6> fixedRowCentres_{};
  std::array<std::array<platform::Point, generic_sim::kMcduRowCells>, 6> cells_{};
  McduScreenData screenCopy_{};
};
