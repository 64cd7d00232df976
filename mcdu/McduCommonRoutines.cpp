// Routines many pages share: time texts, list scrolling with the slew keys,
// list lines built from a "|"-separated summary, and small tests.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "lib/NavGeo.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "mcdu/CMcduBasePage.h"

namespace {
// Formats times, keeps a scroll position for each side and lays out a bar-separated summary as
// screen lines. The functions that return a time text share the buffer timeText_, so a result
// lasts only until the next such call. ScrollList moves the side's position through StepListIndex
// and derives from it the item indexes to show. BuildListLines has to run before GetListLine and
// ShowListLines, which read the lines it stored.
constexpr int32_t kSlewUp = 14;    // moves a list on to later items
constexpr int32_t kSlewDown = 13;
constexpr size_t kMaxSummary = 2047;
constexpr int kMaxItems = 200;
// At four items a line this shows at most 80 of the items split off.
constexpr int32_t kMaxListLines = 20;

// Hours wrap at midnight: 90000 s is 25 hours and gives 1.
int32_t HoursOf(int32_t seconds) { return (seconds / 3600) % 24; }
}  // namespace

const char* CMcduBasePage::FormatUtcHhmm(int32_t seconds) {
  if (seconds < 0) {
    std::snprintf(timeText_.data(), timeText_.size(), "xxxx");
  } else {
    // 45296 s, which is 12:34:56, gives "1234"; the seconds are dropped, not rounded.
    std::snprintf(timeText_.data(), timeText_.size(), "%02d%02d", HoursOf(seconds), (seconds / 60) % 60);
  }
  return timeText_.data();
}

const char* CMcduBasePage::FormatUtcHhColonMm(int32_t seconds) {
  GetUtcHhColonMm(timeText_.data(), seconds);
  return timeText_.data();
}

const char* CMcduBasePage::FormatMinutesSeconds(int32_t seconds) {
  if (seconds < 0) {
    std::snprintf(timeText_.data(), timeText_.size(), "xx:xx");
  } else {
    // Whole hours are lost: 3725 s gives "02:05".
    std::snprintf(timeText_.data(), timeText_.size(), "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  }
  return timeText_.data();
}

const char* CMcduBasePage::FormatUtcHhMmSs(int32_t seconds) {
  if (seconds < 0) {
    std::snprintf(timeText_.data(), timeText_.size(), "xx:xx");
  } else {
    std::snprintf(timeText_.data(), timeText_.size(), "%02d:%02d:%02d", HoursOf(seconds), (seconds / 60) % 60,
                  seconds % 60);
  }
  return timeText_.data();
}

void CMcduBasePage::FormatTimeAtDistance(char* destination, size_t size, double metres) const {
  if (destination == nullptr || size == 0) return;
  // A clock of exactly 0 counts as not set, and below a speed of 5 no arrival time is offered.
  if (data_ == nullptr || data_->CurrentUtc == 0 || data_->AircraftSpeed < 5.0f) {
    std::snprintf(destination, size, "---");
    return;
  }
  const double flying = metres / (data_->AircraftSpeed + 1e-10);
  // A time beyond a day or before now names no time of day.
  if (!(flying >= 0.0 && flying < 86400.0 * 366)) {
    std::snprintf(destination, size, "---");
    return;
  }
  // The range test above also turns away NaN, and its bound of 31,622,400 s keeps this cast within
  // 32 bits. For example, 360000 m at 200 m/s adds 1800 s, so 12:00 becomes 12:30.
  const int32_t at = data_->CurrentUtc + static_cast<int32_t>(flying);
  std::snprintf(destination, size, "%02d:%02d", HoursOf(at), (at / 60) % 60);
}

// ---- Lists ----

void CMcduBasePage::ScrollList(int32_t key, int32_t lowest, int32_t count, int32_t shown) {
  McduScrollRecord& scroll = mcdu_scroll::Record(side_);
  // The highest first item is the one that still fills the page: 12 items with 5 shown give 7, for
  // items 7 to 11.
  scroll.Highest = count - shown;
  scroll.Lowest = lowest;
  if (count > shown) {
    scroll.First = StepListIndex(key, lowest, scroll.Highest);
  } else {
    // A list that fits starts at 0 and ignores the slew keys; the stored position is not changed.
    scroll.First = 0;
  }
  // The indexes run on without regard to count, so a page must compare each with its list length
  // before using it.
  for (size_t i = 0; i < scroll.Shown.size(); ++i) scroll.Shown[i] = scroll.First + static_cast<int32_t>(i);
}

int32_t CMcduBasePage::StepListIndex(int32_t key, int32_t lowest, int32_t highest) {
  McduScrollRecord& scroll = mcdu_scroll::Record(side_);
  // One call moves at most one item; a key other than the two slew keys just returns the current
  // position.
  if (key == kSlewUp && scroll.Position < highest) ++scroll.Position;
  if (key == kSlewDown && scroll.Position > lowest) --scroll.Position;
  return scroll.Position;
}

void CMcduBasePage::SetScrollPosition(int32_t position) { mcdu_scroll::Record(side_).Position = position; }

void CMcduBasePage::ResetScroll() {
  if (McduScreenData* screen = Screen(); screen != nullptr) screen->SlewArrows = 0;
  // Drops a slew request still waiting for this side. First and Shown keep their values until the
  // next ScrollList.
  if (data_ != nullptr) data_->SlewRequest[side_] = 0;
  McduScrollRecord& scroll = mcdu_scroll::Record(side_);
  scroll.Position = 0;
  scroll.Lowest = 0;
  scroll.Highest = 0;
}

const McduScrollRecord& CMcduBasePage::GetScrollRecord() const { return mcdu_scroll::Record(side_); }

void CMcduBasePage::BuildListLines(const char* text) {
  // A null text keeps the lines built before. "X=A|BB|CCC|D|E" gives two lines, the first with A,
  // BB, CCC and D, the second with E.
  if (text == nullptr) return;
  std::array<char, kMaxSummary + 1> buffer;
  char* copy = buffer.data();
  const size_t length = strnlen(text, kMaxSummary);
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  // Only the first text line counts. Without a line end, strcspn gives the length and this
  // rewrites the terminator.
  copy[std::strcspn(copy, "\r\n")] = '\0';

  const char* items[kMaxItems] = {};
  int count = 0;
  char* cursor = copy;
  // Items are split in place and point into the local buffer. Empty ones are kept, so "A||B" is
  // three items and the later ones hold their columns.
  while (count < kMaxItems) {
    items[count++] = cursor;
    char* bar = std::strchr(cursor, '|');
    if (bar == nullptr) break;
    *bar = '\0';
    cursor = bar + 1;
  }
  if (const char* equals = std::strchr(items[0], '='); equals != nullptr) items[0] = equals + 1;

  int32_t lines = (count + 3) / 4;
  if (lines > kMaxListLines) lines = kMaxListLines;
  for (int32_t line = 0; line < lines; ++line) {
    std::array<char, kMcduTextSize>& out = listLines_[static_cast<size_t>(line)];
    out.fill('\0');
    size_t used = 0;
    for (int k = 0; k < 4 && line * 4 + k < count && used < static_cast<size_t>(kMcduColumns); ++k) {
      char item[kMcduTextSize] = {};
      // Items are right-aligned in six columns, so four short ones fill the 24 columns exactly; a
      // longer item is not cut to six but pushes the others right.
      std::snprintf(item, sizeof(item), "%6.24s", items[line * 4 + k]);
      // The last item gets what is left: after widths of 10, 6 and 6, only 2 characters of it fit.
      const size_t n = std::min(std::strlen(item), static_cast<size_t>(kMcduColumns) - used);
      std::memcpy(out.data() + used, item, n);
      used += n;
    }
  }
  listLineCount_ = lines;
}

const char* CMcduBasePage::GetListLine(int32_t index) const {
  if (index < 0 || index >= listLineCount_) return "";
  // The pointer leads into the stored lines, so the next BuildListLines changes the text behind
  // it.
  return listLines_[static_cast<size_t>(index)].data();
}

int32_t CMcduBasePage::ShowListLines(int32_t firstRow, int32_t lastRow, int32_t firstLine) {
  // lastRow is exclusive for data rows. Bad arguments write nothing and return firstRow; otherwise
  // the result is lastRow, even when the lines run out early.
  if (firstRow < 0 || lastRow < 0 || lastRow < firstRow || lastRow > 5 || firstLine < 0) return firstRow;
  int32_t line = firstLine;
  int32_t row = firstRow;
  auto write = [this](int32_t at, bool label, const char* text) {
    McduTextLine request{};
    std::snprintf(request.Text, sizeof(request.Text), "%s", text);
    request.Colour = MCDU_GREEN;
    request.Large = false;
    request.Row = at;
    request.LabelRow = label;
    SendText(request);
  };
  for (; row < lastRow; ++row) {
    if (line < listLineCount_) write(row, false, GetListLine(line++));
    if (row < 5 && line < listLineCount_) write(row + 1, true, GetListLine(line++));
  }
  return row;
}

// ---- Tests and small operations ----

bool CMcduBasePage::ScratchpadIsClr() const { return std::strcmp(scratchpad_.Text, "CLR") == 0; }

void CMcduBasePage::CopyIdent(char* destination, const char* source) {
  if (destination == nullptr) return;
  // At most 9 characters are copied, so the destination must have room for 10. A null source gives
  // an empty text.
  const size_t n = source != nullptr ? strnlen(source, 9) : 0;
  if (n > 0) std::memcpy(destination, source, n);
  destination[n] = '\0';
}

double CMcduBasePage::DistanceFromPresentPosition(double latitude, double longitude) const {
  // Without data the result is 0, which a caller cannot tell from being at the point.
  if (data_ == nullptr) return 0.0;
  GeoPosition present;
  present.longitude = data_->Input.Longitude;
  present.latitude = data_->Input.Latitude;
  GeoPosition point;
  point.longitude = longitude;
  point.latitude = latitude;
  return GreatCircleDistance(present, point);
}

// Rounds towards zero: 130 gives 100 and -130 gives -100.
double CMcduBasePage::RoundDownTo50(double value) { return 50.0 * std::trunc(value / 50.0); }

void CMcduBasePage::RequestApproachPhase() {
  if (data_ != nullptr) data_->ApproachPhaseRequest = true;
}
