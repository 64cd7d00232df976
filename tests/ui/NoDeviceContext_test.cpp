// A drawing base with no device context attached: every operation returns
// without drawing (before, several wrote through the missing context).
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/RecordingDeviceContext.h"
#include "ui/BaseDisplay.h"

namespace {

// The calls between the setup and the two text measurements have no expectations of their own:
// reaching the next line is the check, since using a null context would normally end the whole
// test program. A new drawing method of the display belongs in this list, with arguments that
// would make it draw if a context were attached.
TEST(NoDeviceContext, EveryOperationReturnsWithoutDrawing) {
  platform::EnsureApplication();
  CBaseDisplay display;
  display.SetScale(1.0);
  // This is an ASSERT because the rest depends on it: if a display started out with a context, the
  // calls below would draw into it and show nothing about the case without one.
  ASSERT_EQ(display.GetDC(), nullptr);
  const platform::Rect box{10, 10, 60, 40};
  const platform::Point a{10, 10}, b{60, 40};
  const LineCoords line{10, 10, 60, 40};
  // The frame and bar flags are set together so that the record asks for lines as well as text,
  // and the pen work is reached along with the writing.
  const DisplayTextRecord textRecord{5, 5, "TEXT", 0, 0xFFFFFF, kTextFrame | kTextBar, 0xFF};
  // State 0 is a state in which a number record writes its digits; with state 1 or 5 it writes
  // nothing even on a working context. The tenths flag adds the second, smaller piece of text.
  const DisplayNumberRecord numberRecord{5, 5, 12.5f, 0, 0, kNumberTenths, 0xFF};
  platform::Bitmap strip(20, 200, 0x808080);
  // The record holds pointers to the bitmap and the box, so both must outlive it. Both are real
  // objects, which leaves the display's own context as the one thing absent in the strip calls.
  const BitmapStripRecord stripRecord{&strip, &box, 0.0, 10.0, 10, true, 10.0, 20.0};

  // Selecting a pen, brush or font also goes to the context, so these calls need the same guard as
  // the drawing calls after them.
  display.SelectPen(0, 1, 0xFFFFFF);
  display.SelectBrush(0xFF);
  display.SelectFontBySize(213);
  display.DrawLine(&line, 1, 0xFF);
  display.DrawDashedLine(&line, 1, 0xFF);
  display.DrawWideLine(&line, 4, 0xFF);
  display.DrawRectangle(&box, 1, 0xFF);
  display.DrawThickRectangle(&box, 0xFF);
  display.DrawRectOutline(&box);
  display.FillRect(&box, 0xFF);
  display.SelectPenAndFillBrush(&box, 0xFF);
  display.DrawCircle(30, 30, 10, 1, 0xFF);
  display.DrawFilledCircle(30, 30, 10, 1, 0xFF, 0xFF00);
  display.DrawDashedCircle(30, 30, 10);
  display.DrawEllipse(&box, 1, 0xFF);
  display.DrawFilledEllipse(&box, 0xFF);
  display.DrawEllipseOutline(&box, 0xFF);
  display.DrawWideEllipseOutline(&box, 3, 0xFF);
  display.DrawArc(&box, &a, &b, 1, 0xFF);
  display.DrawDashedArc(&box, &a, &b, 1, 0xFF);
  display.DrawChord(&box, a, b, 1, 0xFF);
  display.DrawNeedle(&a, 20, 45.0, 1, 0xFF);
  display.DrawNeedleWithHead(&a, 20, 45.0, 1, 0xFF);
  display.DrawPercentNeedle(&a, 20, 50.0, 1, 0xFF);
  display.DrawNeedleHead(&a, 20, 5, 45.0, 1, 0xFF);
  display.DrawPositionSymbol(30, 30, 1, 10, 0xFF, 0xFF00);
  display.DrawSwitchSymbol(&a, 10, 1, 1);
  display.DrawTape(5.0, &stripRecord);
  display.DrawTapeAt(5.0, &stripRecord, 3);
  display.CopyStrip(&stripRecord);
  display.StretchStrip(&stripRecord);
  display.DrawDrumDigit(5.0, &stripRecord);
  display.RestoreRect(&box, &strip);
  display.TextOut(5, 5, "TEXT");
  display.WriteText(5, 5, "TEXT", 0, 0xFF, 213, true);
  display.DrawString(5, 5, "TEXT", 0, 0xFF, 160);
  display.DrawStringAt(&a, "TEXT", 0, 0xFF, 200);
  display.DrawCentredString(&a, "TEXT", 0, 0xFF, 266);
  display.DrawChar(5, 5, 'X', 0, 0xFF, 213);
  display.DrawCentredChar(&a, 'X', 0, 0xFF, 213);
  display.DrawString213(5, 5, "TEXT", 0, 0xFF);
  display.DrawUnderlinedText(5, 5, "TEXT", 0, 0xFF, 213);
  display.DrawUnderlinedString(5, 5, "TEXT", 0, 0xFF, 213);
  display.DrawUnderlinedString213(5, 5, "TEXT", 0, 0xFF);
  display.DrawTransparentString(5, 5, "TEXT", 0xFF, 213);
  display.DrawBoxedString("TEXT", 5, 5, 0, 0, 0, 0xFF);
  display.DrawStringOnPanel(&box, "TEXT", 0, 0xFF);
  display.DrawStringInPointSize(&a, "TEXT", 0, 0xFF, 120);
  display.DrawStringSpareFont(5, 5, "TEXT");
  display.DrawRotatedText(5, 5, "TEXT", 213, 0xFF, 30.0);
  display.DrawTextRecord(&textRecord);
  display.SetStateTextColour(2);
  display.SetTextColour(0xFF);
  display.DrawNumberRecord(&numberRecord);
  display.DrawNumberWithTenths(5, 5, 12.5, true, 0, 0xFF);
  display.WriteNumberWithTenths(5, 5, 12.5, true);
  display.DrawCentredNumberWithTenths(5, 5, 12.5, true);
  display.DrawCentredNumberWithTenthsInColour(5, 5, 12.5, true, 0, 0xFF);
  display.DrawCentredNumber(&a, 12.5, 0, 0xFF, 213);
  display.DrawCentredInteger(5, 5, 12, 0, 0xFF, 213);
  display.DrawCentredFloat(&a, 12.5, 0, 0xFF, 213);
  display.DrawStateNumberInColour(2, 5, 5, 12.5f, true);
  // State 0 is chosen because DrawStateNumber writes in that state. With state 4 it writes nothing
  // even when a context is attached, so the call would pass without reaching the text output.
  display.DrawStateNumber(5, 5, 12.5f, 0, true);
  display.DrawStateNumberOrMask(5, 5, 12.5f, 1, true, 0, 0xFF);
  display.DrawCentredStateNumber(5, 5, 12.5f, 0, true, 0, 0xFF);
  display.DrawVerticalTestScale(5);
  display.DrawHorizontalTestScale(5);
  display.DrawTextInFont(5, 5, "TEXT", 0xFF, true);
  display.DrawFontText(5, 5, "TEXT", 0xFF, 193);
  display.DrawArrowHeadUp(30, 30, 1, 8, 4, 0xFF);
  display.DrawArrowHeadDown(30, 30, 1, 8, 4, 0xFF);
  display.DrawTriangle(30, 30, 1, 8, 4, 0xFF);
  display.DrawDiamond(30, 30, 1, 8, 4, 0xFF);
  display.DrawTriangleInRect(&box, 1, 0, 0xFF);
  display.FillTriangleInRect(&box, 1, 0xFF);
  display.DrawUpArrow(30, 30, 0xFF);
  display.DrawDownArrow(30, 30, 0xFF);
  display.DrawUpDownArrows(30, 30, 0xFF);
  display.DrawLeftArrow(30, 30, 0xFF);
  display.DrawRightArrow(30, 30, 0xFF);
  display.DrawDegreeSign(30, 30, 0xFF);
  display.DrawDegreeCelsius(30, 30, 0xFF);
  display.DrawSlashedZero(30, 30, 0xFF, true);
  display.DrawCentredI(30, 30, 0xFF, false);
  display.DrawDeltaTriangle(30, 30, 0xFF);
  display.DrawEntryBox(&box, 0xFF);
  display.DrawCellBracket(&box, 0xFF, true);
  // One call per character, because DrawScreenCharacter picks a different drawing for each symbol.
  // 'A' stands for the characters that are simply written in the font.
  for (const char c : {'#', '?', '{', '}', '[', ']', '|', '&', '^', '~', 'I', '0', 'A'}) {
    display.DrawScreenCharacter(30, 30, c, 0xFF, true, 20);
  }
  // Measuring has to return something even when there is no context to measure with. The agreed
  // answer is 0, so a caller that centres text by half its width gets an offset of 0.
  EXPECT_EQ(display.GetTextWidth(213, "TEXT"), 0);
  EXPECT_EQ(display.GetTextHeight(213, "TEXT"), 0);

  // Attached afterwards, the same display draws through the context.
  platform::RecordingDeviceContext dc;
  // The recording context keeps each call as a line of text. Finding a TextOut line shows that the
  // silence above came from the absent context, and that the earlier calls did not leave the
  // display unable to draw.
  display.SetDC(&dc);
  display.DrawString(5, 5, "TEXT", 0, 0xFF, 213);
  EXPECT_FALSE(dc.CallsStartingWith("TextOut").empty());
}

}  // namespace
