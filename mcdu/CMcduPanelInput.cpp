// One input frame of the MCDU panel: line-select and slew keys, page keys,
// alphanumeric keys and the CLR key, with the key and CLR logs.
#include "mcdu/CMcduPanel.h"

namespace {

const char* LineSelectLogName(int32_t code) {
  static constexpr const char* kNames[] = {
      "LSK_L01", "LSK_L02", "LSK_L03", "LSK_L04", "LSK_L05", "LSK_L06", "LSK_R01", "LSK_R02",
      "LSK_R03", "LSK_R04", "LSK_R05", "LSK_R06", "ARROW_UP", "ARROW_DN", "ARROW_L", "ARROW_R"};
  if (code < LSK_L01 || code > ARROW_R) return nullptr;
  return kNames[code - LSK_L01];
}

const char* PageKeyLogText(int32_t code) {
  switch (code) {
    case MCDU_FKEY_DIR: return "DIR Key pressed\n";
    case MCDU_FKEY_PROG: return "PROG Key pressed\n";
    case MCDU_FKEY_PERF: return "PERF Key pressed\n";
    case MCDU_FKEY_INIT: return "INIT Key pressed\n";
    case MCDU_FKEY_FPLN: return "F-PLAN Key pressed\n";
    case MCDU_FKEY_SEC_FPLN: return "S-PLAN Key pressed\n";
    case MCDU_FKEY_RAD_NAV: return "RADNAV Key pressed\n";
    case MCDU_FKEY_FUEL_PRED: return "FUEL PRED Key pressed\n";
    case MCDU_FKEY_MENU: return "MENU Key pressed\n";
    case MCDU_FKEY_AIRPORT: return "ARPT Key pressed\n";
    case MCDU_FKEY_DATA: return "DATA Key pressed\n";
    default: return "Unknown key pressed\n";
  }
}

}  // namespace

void CMcduPanel::ProcessInput(const MouseRecord* mouse) {
  if (mouse == nullptr || keys_ == nullptr || screen_ == nullptr) return;

  ++frameCounter_;
  StepMessagePulse();
  UpdateLights();

  int pressedId = 0;
  const bool anyHeld = PollLineSelectKeys(mouse, &pressedId);
  if (!anyHeld) {
    keys_->LskCode = 0;
    if (lineKeyHeld_) {
      // The key is up: the record now follows the emptied (or message) line.
      lineKeyHeld_ = false;
      WriteKeyRecordScratchpad();
    }
  }
  anyKeyPressed_.SetBool(anyHeld);
  if (anyKeyPressed_.HasBecomeTrue()) {
    PressLineSelectKey(pressedId);
    return;
  }

  LogKeyCode(keys_->LskCode);

  if (PollPageKeys(mouse)) return;
  if (PollAlphanumericKeys(mouse)) return;
  ProcessClrKey(mouse);
}

bool CMcduPanel::PollLineSelectKeys(const MouseRecord* mouse, int* pressedId) {
  bool found = false;
  const auto poll = [&](CButtonClass& key) {
    key.UpdateLight(mouse, false, false);
    if (!found && key.IsPressed()) {
      found = true;
      *pressedId = key.GetItemId();
    }
  };
  for (auto& key : lineSelectKeys_) poll(key);
  for (auto& key : slewKeys_) poll(key);
  return found;
}

void CMcduPanel::PressLineSelectKey(int itemId) {
  pressedKey_ = itemId;
  pressedKeyId_.SetInt(itemId);
  const bool lineSelect = itemId >= 0 && itemId < mcdu_panel::kLineSelectKeys;
  // A message is no entry: the page sees an empty line, as for a field copy,
  // while the panel goes on showing the message.
  generic_sim::CopyToField(keys_->Scratchpad, lineSelect && messageShown_ ? std::string_view() : GetScratchpadText());

  int32_t code = 0;
  if (lineSelect) {
    code = mcdu_panel::kLineSelectKeyTable[static_cast<size_t>(itemId)].code;
  } else {
    for (const McduPanelKey& key : mcdu_panel::kSlewKeyTable) {
      if (key.itemId == itemId) code = key.code;
    }
  }
  keys_->LskCode = code;
  LogKeyCode(code);

  if (!lineSelect) return;
  // The record keeps what went with the key until release; then it follows
  // the line again (the message, when one is still shown).
  lineKeyHeld_ = true;
  if (!messageShown_) ClearScratchpad();
}

bool CMcduPanel::PollPageKeys(const MouseRecord* mouse) {
  keys_->FunctionKey = 0;
  for (size_t i = 0; i < pageKeys_.size(); ++i) {
    CButtonClass& key = pageKeys_[i];
    key.UpdateLight(mouse, false, false);
    if (key.IsPressed()) {
      keys_->FunctionKey = mcdu_panel::kPageKeyTable[i].code;
      LogPageKey(keys_->FunctionKey);
      return true;
    }
  }
  return false;
}

bool CMcduPanel::PollAlphanumericKeys(const MouseRecord* mouse) {
  for (size_t i = 0; i < alphanumericKeys_.size(); ++i) {
    // The overfly mark only goes on an empty line.
    if (static_cast<int>(i) == mcdu_panel::kOverflyKey && !IsScratchpadEmpty()) continue;
    CButtonClass& key = alphanumericKeys_[i];
    key.UpdateLight(mouse, false, false);
    if (key.IsPressed()) {
      AddCharacter(static_cast<char>(mcdu_panel::kAlphanumericKeyTable[i].code));
      scratchpadShown_ = true;
      typingAllowed_ = false;
      return true;
    }
  }
  return false;
}

void CMcduPanel::ProcessClrKey(const MouseRecord* mouse) {
  clrKey_.UpdateLight(mouse, false, false);
  const bool held = clrKey_.IsPressed();
  // Read before the press removes a character: CLR on typed text edits it and
  // leaves the message list alone (a message waiting behind the text is not
  // cleared unseen).
  const bool editing = HoldsTypedText();
  if (held) {
    log_.Printf("----------------------- %d Clear Being Pressed %s Cntr = %d", frameCounter_, scratchpad_.data(),
                clrHoldCount_);
    messageShown_ = false;  // a message being cleared becomes ordinary text
    clrPressed_ = true;
    SwitchAllLightsOff();
    log_.Printf("##MCDU PANEL All lights Requested Off from CLR press");
  } else if (clrPressed_) {
    log_.Printf("----------------------- %d Clear Being Released %s", frameCounter_, scratchpad_.data());
  }
  if (mouse->state != MOUSE_LEFT && clrPressed_) {
    log_.Printf("----------------------- %d Clr Button is not pressed", frameCounter_);
    if (held) log_.Printf("------------------>>>>>> %d Mouse button Up faliure", frameCounter_);
  }

  if (!held) {
    clrPressed_ = false;
    clrPressedDetector_.SetBool(false);
    clrPressedDetector_.Acknowledge();
    typingAllowed_ = true;
    if (clrState_ != 0) {
      log_.Printf("----------------------- %d Nothing being Pressed %s", frameCounter_, scratchpad_.data());
    }
    clrState_ = 0;
    keys_->ClrRequest = 0;
    if (keys_->ClrCancel != 0) {
      keys_->ClrCancel = 0;
      log_.Printf("----------------------- %d Clear Cancel Ack from MCDU %s", frameCounter_, scratchpad_.data());
    }
    return;
  }

  StepClrHold();
  clrPressedDetector_.SetBool(true);
  if (clrPressedDetector_.HasBecomeTrue()) {
    log_.Printf("    <<<<<  %d Clr Pressed This Frame %s", frameCounter_, scratchpad_.data());
    if (!characterRemoved_ && IsScratchpadEmpty()) {
      keys_->ClrRequest = 1;
      log_.Printf("----------------------- %d Request a CLR cmd to MCDU ", frameCounter_);
    } else {
      keys_->ClrCancel = editing ? 0 : 1;
      keys_->ClrRequest = 0;
    }
  }
}

// A short press removes one character; held for hold-down + 3 frames it
// clears the whole line, and the cycle starts again while CLR stays down.
void CMcduPanel::StepClrHold() {
  switch (clrState_) {
    case 0:
      clrHoldCount_ = 0;
      clrState_ = 2;
      RemoveLastCharacter();
      WriteKeyRecordScratchpad();
      break;
    case 2:
      ++clrHoldCount_;
      if (clrHoldCount_ > clrHoldDown_) clrState_ = 3;
      break;
    case 3:
      clrHoldCount_ = 0;
      ClearScratchpad();
      clrState_ = 0;
      break;
    default:
      clrState_ = 0;
      break;
  }
}

void CMcduPanel::LogKeyCode(int32_t code) {
  if (code == 0) {
    keyLogArmed_ = true;
    return;
  }
  if (!keyLogArmed_) return;
  const char* name = LineSelectLogName(code);
  if (IsScratchpadEmpty()) {
    if (name) {
      log_.Printf("%s pressed", name);
    } else {
      log_.Printf("Uknown Lsk pressed");
    }
  } else if (name) {
    log_.Printf("%s pressed With scratch pad entry : %s", name, scratchpad_.data());
  } else {
    log_.Printf("Uknown Lsk pressed With scratch pad entry : %s", scratchpad_.data());
  }
  keyLogArmed_ = false;
}

void CMcduPanel::LogPageKey(int32_t code) {
  if (code == 0 || code == lastPageKeyLogged_.GetInt()) return;
  lastPageKeyLogged_.SetInt(code);
  lastPageKeyLogged_.Acknowledge();
  log_.Printf("%s", PageKeyLogText(code));
}
