// Writes every bitmap the cockpit panels load, in the folders and under the
// file names the panels compose: image folder + "\" + the control's name +
// the file. Usage: bitmapgen <output folder> [--sheet <png>]
#include "platform/Application.h"
#include "platform/Image.h"
#include "tools/bitmapgen/Controls.h"
#include "tools/bitmapgen/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace bitmapgen;

namespace {

// A saved file kept in memory, so that the contact sheets can be made without reading the files
// back.
struct Written {
  std::string name;
  platform::Bitmap bitmap;
};

// Saves rasters below the root folder and remembers them. A failed save doesn't stop the run: the
// callers here ignore the result of Save, and main reads Ok() once at the end for its exit code.
class Writer {
 public:
  explicit Writer(std::string root) : root_(std::move(root)) {}

  // relative uses backslashes, as the panels name their files.
  bool Save(const std::string& relative, const Raster& raster) {
    std::string path = root_ + "/" + relative;
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    // Creates the missing parent folders; folders that already exist are no error, so each save
    // can ask for its own.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const platform::Bitmap bitmap = raster.ToBitmap();
    std::string error;
    if (!bitmap.Save(path, &error)) {
      std::fprintf(stderr, "bitmapgen: %s: %s\n", path.c_str(), error.c_str());
      // Assigns and returns false in one step. Nothing sets ok_ back to true, so one failure marks
      // the whole run.
      return ok_ = false;
    }
    // Reached after a successful save only, so the final count and the contact sheets leave failed
    // files out.
    written_.push_back({relative, bitmap});
    return true;
  }
  bool Ok() const { return ok_; }
  const std::vector<Written>& Files() const { return written_; }

 private:
  std::string root_;
  std::vector<Written> written_;
  bool ok_ = true;
};

// The loops in WriteButton derive the state from the index, so the order of the names in both
// tables must not change.
const char* const kOneLight[4] = {"OnIn", "OffIn", "OnOut", "OffOut"};
const char* const kTwoLight[8] = {"TopIn", "BotIn", "BothIn", "NoneIn", "TopOut", "BotOut", "BothOut", "NoneOut"};

// Both image sets of a button: four images for one light, eight for two.
void WriteButton(Writer& out, const std::string& name, const ButtonStyle& style) {
  // Index 2 is "OnOut": not below 2, so the button is out, and even, so it is lit.
  for (int i = 0; i < 4; ++i) {
    const bool in = i < 2;
    const bool lit = i % 2 == 0;
    out.Save("Buttons\\" + name + "\\" + kOneLight[i] + ".bmp", DrawButton(style, in, lit, false, false));
  }
  // Index 5 is "BotOut": the button is out and 5 % 4 = 1 lights the bottom half alone. These files
  // share the folder of the first four but no file name with them.
  for (int i = 0; i < 8; ++i) {
    const bool in = i < 4;
    const int light = i % 4;  // 0 top, 1 bottom, 2 both, 3 none
    out.Save("Buttons\\" + name + "\\" + kTwoLight[i] + ".bmp",
             DrawButton(style, in, light == 0 || light == 2, light == 1 || light == 2, true));
  }
}

// Fills in the fields that differ between the buttons here; other fields of the style keep their
// defaults. Keys with a drawn symbol pass no lines and a text height of 0.
ButtonStyle Key(int w, int h, std::vector<std::string> lines, double textHeight,
                LegendKind legend = LegendKind::Text, LightKind light = LightKind::Legend) {
  ButtonStyle s;
  s.width = w;
  s.height = h;
  s.lines = std::move(lines);
  s.textHeight = textHeight;
  s.legend = legend;
  s.light = light;
  return s;
}

// Each entry becomes a folder of twelve images, and its name is the one the panels compose, so
// renaming an entry moves its files. The page keys carry one or two lines of legend.
void WriteMcduKeys(Writer& out) {
  WriteButton(out, "Lsk", Key(24, 16, {}, 0, LegendKind::Dash));
  WriteButton(out, "McduLeft", Key(36, 24, {}, 0, LegendKind::ArrowLeft));
  WriteButton(out, "McduRight", Key(36, 24, {}, 0, LegendKind::ArrowRight));
  WriteButton(out, "McduUp", Key(36, 24, {}, 0, LegendKind::ArrowUp));
  WriteButton(out, "McduDown", Key(36, 24, {}, 0, LegendKind::ArrowDown));
  const std::vector<std::pair<const char*, std::vector<std::string>>> pages = {
      {"McduDir", {"DIR"}},          {"McduProg", {"PROG"}},         {"McduPerf", {"PERF"}},
      {"McduInit", {"INIT"}},        {"McduData", {"DATA"}},         {"McduFPlan", {"F-PLN"}},
      {"McduRadNav", {"RAD", "NAV"}}, {"McduFuel", {"FUEL", "PRED"}}, {"McduSec", {"SEC", "F-PLN"}},
      {"McduMenu", {"MCDU", "MENU"}}, {"McduAprt", {"AIRPORT"}}};
  for (const auto& [name, lines] : pages) WriteButton(out, name, Key(36, 24, lines, 8.2));
  WriteButton(out, "McduBlank", Key(36, 24, {}, 0, LegendKind::None));
  // The character goes into both the folder name and the legend, so 'A' gives "McduA" with the
  // legend "A". The digits below work the same way on a slightly smaller key.
  for (char c = 'A'; c <= 'Z'; ++c) WriteButton(out, std::string("Mcdu") + c, Key(27, 25, {std::string(1, c)}, 11.0));
  WriteButton(out, "McduMinus", Key(27, 25, {"-"}, 15.0));
  WriteButton(out, "McduPlus", Key(27, 25, {"+"}, 13.0));
  WriteButton(out, "McduOvfy", Key(27, 25, {}, 0, LegendKind::Triangle));
  for (char c = '0'; c <= '9'; ++c) WriteButton(out, std::string("Mcdu") + c, Key(26, 24, {std::string(1, c)}, 11.0));
  WriteButton(out, "McduPoint", Key(26, 24, {"."}, 15.0));
  WriteButton(out, "McduSlash", Key(26, 24, {"/"}, 11.0));
  WriteButton(out, "McduClr", Key(27, 25, {"CLR"}, 8.4));
}

void WriteEfisButtons(Writer& out) {
  // Folder name first, printed legend second; they can differ, as in "Aprt" with the legend
  // "ARPT".
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"Cstr", "CSTR"}, {"Wpt", "WPT"}, {"VorD", "VOR.D"}, {"Ndb", "NDB"}, {"Aprt", "ARPT"}, {"Fd", "FD"}, {"Ls", "LS"}};
  for (const auto& [name, legend] : buttons) {
    WriteButton(out, name, Key(40, 30, {legend}, 8.6, LegendKind::Text, LightKind::Bars));
  }
}

// Indexed by knob position in steps of 45 degrees: position 3 is "Knob135".
const char* const kKnobFiles[8] = {"Knob000", "Knob045", "Knob090", "Knob135",
                                   "Knob180", "Knob225", "Knob270", "Knob315"};

// Only the enabled positions (a non-empty label) get an image.
void WriteKnob(Writer& out, const std::string& name, const std::vector<std::string>& labels) {
  for (int p = 0; p < 8; ++p) {
    if (labels[static_cast<size_t>(p)].empty()) continue;
    out.Save("Knobs\\" + name + "\\" + kKnobFiles[p] + ".bmp", DrawSelectorKnob(90, 60, p, labels));
  }
}

void WriteEfisControls(Writer& out) {
  // The lists start at Knob000, not at the lowest setting: range 10 is entry 6 and so Knob270, 20
  // is Knob315 and 40 is Knob000. Entries 4 and 5 are blank, which leaves six files.
  WriteKnob(out, "RangeKnob", {"40", "80", "160", "320", "", "", "10", "20"});
  WriteKnob(out, "NavDisplayKnob", {"NAV", "ARC", "PLAN", "ENG", "", "", "LS", "VOR"});
  // Differs from the knob above in having no "ENG", so no Knob135 file is written for it.
  WriteKnob(out, "A320NavDisplayKnob", {"NAV", "ARC", "PLAN", "", "", "", "LS", "VOR"});
  out.Save("Switches\\SwitchAdf.bmp", DrawSelectorSwitch(78, 50, 0));
  out.Save("Switches\\SwitchNoVorAdf.bmp", DrawSelectorSwitch(78, 50, 1));
  out.Save("Switches\\SwitchVOR.bmp", DrawSelectorSwitch(78, 50, 2));
  out.Save("RotaryKnobs\\BaroKnob.bmp", DrawBaroKnob(50, 20.0, 1));
  out.Save("RotaryKnobs\\BaroKnobHg.bmp", DrawBaroKnob(50, -20.0, 2));
  out.Save("RotaryKnobs\\BaroKnobPull.bmp", DrawBaroKnob(50, 0.0, 0));
  out.Save("Lights\\Baro\\On.bmp", DrawLegendStrip(56, 9, "QNH", true));
  out.Save("Lights\\Baro\\Off.bmp", DrawLegendStrip(56, 9, "QNH", false));
  out.Save("Blanks\\NavPanel\\On.bmp", DrawEfisPanelFace(330, 205, true));
  out.Save("Blanks\\NavPanel\\Off.bmp", DrawEfisPanelFace(330, 205, false));
}

void WriteMcduLights(Writer& out) {
  // Each legend is split into single letters, one a row, to read downwards on a light 14 wide and
  // 26 tall.
  const std::vector<std::pair<const char*, std::vector<std::string>>> lights = {
      {"McduTopLeft", {"F", "M", "1"}}, {"McduBotLeft", {"I", "N", "D"}},
      {"McduTopRight", {"F", "M", "2"}}, {"McduBotRight", {"R", "D", "Y"}}};
  for (const auto& [name, rows] : lights) {
    out.Save(std::string("Lights\\") + name + "\\On.bmp", DrawAnnunciator(14, 26, rows, true));
    out.Save(std::string("Lights\\") + name + "\\Off.bmp", DrawAnnunciator(14, 26, rows, false));
  }
}

// The 35 glyph files of the baro window and the segments each lights.
void WriteDigitalDisplay(Writer& out) {
  // File name first, then one letter for each lit segment; "eight" is "zero" with g added. Two
  // names may light the same segments, as "five" and "s" do, and still need a file each.
  const std::vector<std::pair<const char*, const char*>> glyphs = {
      {"zero", "abcdef"}, {"one", "bc"},      {"two", "abged"},  {"three", "abgcd"}, {"four", "fgbc"},
      {"five", "afgcd"},  {"six", "afgedc"},  {"seven", "abc"},  {"eight", "abcdefg"}, {"nine", "abcdfg"},
      {"s", "afgcd"},     {"t", "fged"},      {"d", "bcdeg"},    {"dash", "g"},      {"blank", ""},
      {"o", "cdeg"},      {"plus", "gx"},     {"point", "p"},    {"Q1", "af"},       {"Q2", "ab"},
      {"Q3", "cd"},       {"Q4", "de"},       {"u", "cde"},      {"L", "def"},       {"R", "eg"},
      {"W", "bcdefl"},    {"N", "abcef"},     {"E", "adefg"},    {"H", "bcefg"},     {"BigT", "aul"},
      {"K", "efkm"},      {"C", "adef"},      {"G", "acdef"},    {"I", "ul"},        {"P", "abefg"}};
  for (const auto& [file, segments] : glyphs) {
    out.Save(std::string("DigitalDisplay\\") + file + ".bmp", DrawSegmentGlyph(11, 20, segments));
  }
}

// The pictures Pelmora loads by resource id (the program maps each id to
// its file): the ND glass, the message indicator and the region maps of the
// origin-airport dialog, one for each region's ICAO first letters.
void WriteResources(Writer& out) {
  out.Save("Resources\\NdSurface.bmp", DrawNdSurface(583, 576));
  out.Save("Resources\\IndicatorRed.bmp", DrawIndicator(12, 11, true));
  out.Save("Resources\\IndicatorGrey.bmp", DrawIndicator(12, 11, false));
  // Each letter is matched on its own, so their order has no effect. M stands in two lists, so
  // those airports are bright on both American maps.
  const std::vector<std::pair<const char*, const char*>> regions = {
      {"RegionAfrica", "GDHF"},       {"RegionAsia", "VZRWAYN"},       {"RegionEurope", "ELB"},
      {"RegionSouthAmerica", "SMT"},  {"RegionMiddleEast", "OU"},      {"RegionNorthAmerica", "CKPM"}};
  for (const auto& [name, letters] : regions) {
    out.Save(std::string("Resources\\") + name + ".bmp", DrawRegionMap(112, 60, letters));
  }
}

// Contact sheets of the written images at three times their size, as many
// PNG files (path with -1, -2, ... before the extension) as they need.
bool WriteSheets(const Writer& out, const std::string& path) {
  constexpr int kZoom = 3;
  constexpr int kSheetWidth = 1200;
  constexpr int kSheetHeight = 900;
  struct Place {
    // Points into the writer's list, so nothing may be saved through the writer while the places
    // are in use.
    const platform::Bitmap* bitmap;
    int x, y;
  };
  // Starts with one sheet, so the back() below is valid from the first image.
  std::vector<std::vector<Place>> sheets(1);
  int x = 4;
  int y = 4;
  int rowHeight = 0;
  for (const Written& file : out.Files()) {
    const int w = file.bitmap.Width() * kZoom;
    const int h = file.bitmap.Height() * kZoom;
    // Also leaves out the navigation display's surface: 583 * 3 = 1749 is wider than a sheet.
    if (w > kSheetWidth || h > kSheetHeight) continue;  // the main picture is viewed on its own
    // Keys 36 wide take 108 and a gap of 4, so ten fit in a row; the eleventh would start at 1124
    // and end at 1232, and wraps. The next row starts below the tallest image of this one.
    if (x + w > kSheetWidth) {
      x = 4;
      y += rowHeight + 4;
      rowHeight = 0;
    }
    // Tested after the wrap, which may have moved y down. A tall image in the middle of a row can
    // open a new sheet too, hence the reset of x.
    if (y + h > kSheetHeight) {
      sheets.emplace_back();
      x = 4;
      y = 4;
      rowHeight = 0;
    }
    sheets.back().push_back({&file.bitmap, x, y});
    x += w + 4;
    rowHeight = std::max(rowHeight, h);
  }
  // "out/sheet.png" gives "out/sheet-1.png"; a path without a dot is used whole.
  const std::string stem = path.substr(0, path.rfind('.'));
  for (size_t i = 0; i < sheets.size(); ++i) {
    // The extra 8 leaves room for the margin: an image of the full width of 1200 is placed at x =
    // 4 and ends at 1204.
    platform::Image sheet(kSheetWidth + 8, kSheetHeight + 8);
    sheet.Fill(platform::MakeColourRef(20, 20, 20));
    for (const Place& p : sheets[i]) {
      const int w = p.bitmap->Width();
      const int h = p.bitmap->Height();
      sheet.Context().StretchBitmap(*p.bitmap, {p.x, p.y, p.x + w * kZoom, p.y + h * kZoom}, {0, 0, w, h});
    }
    std::string error;
    const std::string name = stem + "-" + std::to_string(i + 1) + ".png";
    if (!sheet.Save(name, &error)) {
      std::fprintf(stderr, "bitmapgen: %s: %s\n", name.c_str(), error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

// Exits with 2 on wrong usage, 1 when an image or sheet could not be saved and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bitmapgen <output folder> [--sheet <png>]\n");
    return 2;
  }
  // Must come before the application is created, as Qt picks its platform plugin then. "offscreen"
  // lets the tool run without a display; a value already set is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::EnsureApplication();
  Writer out(argv[1]);
  WriteMcduKeys(out);
  WriteMcduLights(out);
  WriteEfisButtons(out);
  WriteEfisControls(out);
  WriteDigitalDisplay(out);
  // Drawn once and saved under two names, so it counts as two bitmaps.
  const Raster picture = DrawMainPicture(700, 660);
  out.Save("MainPicture.bmp", picture);
  out.Save("FoMainPicture.bmp", picture);  // the first officer's side: named by the ini, loaded by nothing yet
  WriteResources(out);
  // Comes after the last save, since the sheets show what the writer has collected. A failure here
  // returns before the summary is printed.
  if (argc >= 4 && std::string(argv[2]) == "--sheet" && !WriteSheets(out, argv[3])) return 1;
  std::printf("bitmapgen: %zu bitmaps written below %s\n", out.Files().size(), argv[1]);
  return out.Ok() ? 0 : 1;
}
