/*
 * Sets the MCDU panel up, ties it to one side's records in shared memory, repaints it and edits
 * the scratchpad line. Initialise fixes the side first, since BindSharedRecords uses it to pick
 * the key record and screen image, and then builds the controls from the key tables. Typed
 * characters and CLR change a local text buffer, which is then copied into the key record for the
 * page logic. The input frame and the repaint work on that same buffer, its message flag and its
 * typed-text flag.
 */
#include "mcdu/CMcduPanel.h"

#include "lib/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kCppIdent = "%Z% McduPanel CMcduPanel source CMcduPanel $Revision: 1.0 $ ";
constexpr const char* kHIdent = "%Z% McduPanel CMcduPanel header CMcduPanel $Revision: 1.0 $ ";

// Every key is a momentary one-light button: the panel polls it with its
// light off, so only the one-light images are used.
ButtonData KeyData(const McduPanelKey& key, const char* folder, int originX, int originY, double scale) {
  ButtonData data;
  // PressLineSelectKey gets this id back from the pressed control and, for 0 to 11, uses it as an
  // index into the line-select table.
  data.itemId = key.itemId;
  data.imageFolder = folder;
  data.buttonName = key.imageName;
  data.originX = originX;
  data.originY = originY;
  data.x = key.x;
  data.y = key.y;
  data.momentary = true;
  data.oneLight = true;
  data.scale = scale;
  return data;
}
}  // namespace

CMcduPanel::CMcduPanel() : CBasePanel(kCppIdent, kHIdent) {}

CMcduPanel::~CMcduPanel() = default;

void CMcduPanel::UpdateFromInputs() {}

// panelY comes before panelX here, while SetOrigin and KeyData take x first; both are ints, so a
// swap compiles silently.
bool CMcduPanel::Initialise(const char* bitmapFolder, int panelY, int panelX, int side, double scale) {
  SetScale(scale);
  SetErrorText("Initialising Mcdu Panel Items");
  // Must precede BindSharedRecords, which indexes the per-side arrays with it; a side of 2 becomes
  // 1 and -1 becomes 0.
  side_ = std::clamp(side, 0, 1);
  clrState_ = 0;
  clrHoldCount_ = 0;
  SafeStrCopy(bitmapFolder_.data(), bitmapFolder ? bitmapFolder : "", static_cast<int>(bitmapFolder_.size()));
  SetOrigin(panelX, panelY);

  if (GetSharedRecord() == nullptr) {
    SetErrorText("CMcduPanel::Initialise --> SharedMemory ptr not set");
    return false;
  }
  if (!BindSharedRecords()) {
    SetErrorText("CMcduPanel::Initialise --> Incorrect aircraft fit");
    return false;
  }

  const char* folder = bitmapFolder_.data();
  const double s = GetScale();
  // Generic because keys and lights are different classes set up from the same ButtonData. The
  // first failure ends Initialise with that control's own error text as the panel's.
  const auto initialise = [&](auto& control, const McduPanelKey& key) {
    const ButtonData data = KeyData(key, folder, panelX, panelY, s);
    if (control.Initialise(&data)) return true;
    SetErrorText(control.GetErrorText());
    return false;
  };
  for (size_t i = 0; i < lights_.size(); ++i) {
    if (!initialise(lights_[i], mcdu_panel::kLightTable[i])) return false;
  }
  for (size_t i = 0; i < lineSelectKeys_.size(); ++i) {
    if (!initialise(lineSelectKeys_[i], mcdu_panel::kLineSelectKeyTable[i])) return false;
  }
  for (size_t i = 0; i < slewKeys_.size(); ++i) {
    if (!initialise(slewKeys_[i], mcdu_panel::kSlewKeyTable[i])) return false;
  }
  for (size_t i = 0; i < pageKeys_.size(); ++i) {
    if (!initialise(pageKeys_[i], mcdu_panel::kPageKeyTable[i])) return false;
  }
  for (size_t i = 0; i < alphanumericKeys_.size(); ++i) {
    if (!initialise(alphanumericKeys_[i], mcdu_panel::kAlphanumericKeyTable[i])) return false;
  }
  if (!initialise(clrKey_, mcdu_panel::kClrKey)) return false;

  scratchpadShown_ = false;
  return true;
}

// An unlisted fit leaves both pointers as they were; while they are null, ProcessInput returns at
// once.
bool CMcduPanel::BindSharedRecords() {
  OV_P_0001_02_genericSim* record = GetSharedRecord();
  if (record == nullptr) return false;
  const int fit = GetAircraftFit();
  const auto side = static_cast<size_t>(side_);
  if (fit >= 7 && fit <= 9) {
    keys_ = &record->McduKeys[side];
    screen_ = &record->McduScreen[side];
    return true;
  }
  if (fit >= 10 && fit <= 13) {
    keys_ = &record->McduKeysNarrowBody[side];
    screen_ = &record->McduScreenMirror[side];
    return true;
  }
  return false;
}

void CMcduPanel::InitialisePanelTimer(double timeStep) {
  // The quotient is cut to whole frames: a step of 0.0625 gives 32, 0.3 gives 6. Zero and negative
  // steps take the fallback, so there is no division by zero.
  if (timeStep >= 0.001) {
    clrHoldDown_ = static_cast<int>(2.0 / timeStep);
    log_.Printf("CMcduPanel::InitialisePanelTimer->Seting HoldDown Timer to %d based on %f DT", clrHoldDown_,
                timeStep);
  } else {
    clrHoldDown_ = 4;
    log_.Printf("CMcduPanel::InitialisePanelTimer->Seting HoldDown Timer to default 4 frames");
  }
}

void CMcduPanel::SetHoldDownCount(int frames) {
  if (frames < 0 || frames > 100) return;
  // Accepted counts of 0 to 3 are raised to 4; 101 or -1 leaves the current count unchanged.
  clrHoldDown_ = std::max(frames, 4);
}

void CMcduPanel::Draw(platform::DeviceContext* dc) {
  if (dc == nullptr) return;
  for (auto& key : lineSelectKeys_) key.Draw(dc);
  for (auto& key : slewKeys_) key.Draw(dc);
  for (auto& key : pageKeys_) key.Draw(dc);
  for (auto& key : alphanumericKeys_) key.Draw(dc);
  clrKey_.Draw(dc);
  for (auto& light : lights_) light.Draw(dc);
  DrawScreen();
}

// ---- Scratchpad ----

void CMcduPanel::WriteKeyRecordScratchpad() {
  if (keys_ == nullptr || lineKeyHeld_) return;
  generic_sim::CopyToField(keys_->Scratchpad, GetScratchpadText());
}

void CMcduPanel::SetScratchpadText(std::string_view text) {
  // One place is kept for the terminator, so a text of 30 characters keeps its first 25.
  scratchpadLength_ = static_cast<int>(std::min(text.size(), scratchpad_.size() - 1));
  std::copy_n(text.begin(), scratchpadLength_, scratchpad_.begin());
  scratchpad_[static_cast<size_t>(scratchpadLength_)] = '\0';
  typedText_ = false;
}

void CMcduPanel::AddCharacter(char c) {
  // PollAlphanumericKeys drops this permission after a key press, and ProcessClrKey restores it in
  // a frame with no key down, so a held key enters one character.
  if (!typingAllowed_) return;
  if (messageShown_) {
    // The first character typed replaces the message shown.
    messageShown_ = false;
    // Emptied before the length test, otherwise a 25-character message would leave no room for the
    // new character.
    SetScratchpadText({});
  }
  // At length 24 the character goes to index 24 and the terminator to 25; at length 25 it is
  // dropped.
  if (scratchpadLength_ < kScratchpadSize - 1) {
    scratchpad_[static_cast<size_t>(scratchpadLength_++)] = c;
    scratchpad_[static_cast<size_t>(scratchpadLength_)] = '\0';
    typedText_ = true;
  }
  WriteKeyRecordScratchpad();
}

void CMcduPanel::RemoveLastCharacter() {
  characterRemoved_ = false;
  if (IsScratchpadEmpty()) return;
  scratchpad_[static_cast<size_t>(--scratchpadLength_)] = '\0';
  // Lets ProcessClrKey tell a press that removed the last character from one on an already empty
  // line; the latter raises ClrRequest.
  characterRemoved_ = true;
  log_.Printf("----------------------- %d RemoveScratchPadCharacrter -->Spad is now %s", frameCounter_,
              scratchpad_.data());
}

// The key record follows: a line cleared by a held CLR, by the "@" order or
// by a line-select key must not stay behind in Scratchpad, where the message
// list looks for the text the scratchpad shows.
void CMcduPanel::ClearScratchpad() {
  SetScratchpadText({});
  scratchpadShown_ = false;
  // Has no effect during a line-select press: PressLineSelectKey sets lineKeyHeld_ first, so the
  // record keeps the text handed over.
  WriteKeyRecordScratchpad();
}

bool CMcduPanel::GetKeyRect(int group, int32_t code, platform::Rect* out) const {
  // A table entry and its control share the same index; out is written on a match alone.
  const auto find = [&](const auto& table, const auto& controls) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].code != code) continue;
      controls[i].GetRect(out);
      return true;
    }
    return false;
  };
  switch (group) {
    case 0:
      return find(mcdu_panel::kLineSelectKeyTable, lineSelectKeys_) || find(mcdu_panel::kSlewKeyTable, slewKeys_);
    case 1:
      return code != MCDU_FKEY_NONE && find(mcdu_panel::kPageKeyTable, pageKeys_);
    case 2:
      return find(mcdu_panel::kAlphanumericKeyTable, alphanumericKeys_);
    case 3:
      clrKey_.GetRect(out);
      return true;
    default:
      return false;
  }
}
