#pragma once
// The real window with clicks on the EFIS panel's knobs: a knob position is
// clicked at the middle of its click area, as a user points at it.
#include "app/CNavPanel.h"
#include "tests/app/RealWindowDlgFixture.h"
#include "ui/KnobClass.h"

class RealWindowKnobTest : public RealWindowDlgTest {
 protected:
  void ClickKnob(const KnobClass& knob, int position) {
    platform::Rect area;
    knob.GetClickArea(&area, position);
    const platform::Point origin = knob.GetControlPosition();
    ClickAt(origin.x + (area.left + area.right) / 2, origin.y + (area.top + area.bottom) / 2);
  }
  void ClickMode(int position) { ClickKnob(dialog->NavPanel()->ModeKnob(), position); }
};
