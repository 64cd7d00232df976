/*
 * Supplies the constant data behind the MCDU picture's keys and lights and keeps no run-time
 * state. Line-select, slew, page and light entries are placed by hand, while letters and digits
 * get their places from small grid helpers that turn an index into a column and a row. Line-select
 * and slew keys share one run of item ids, 0 to 15, but the page keys and the lights each start
 * again at 0. An id therefore identifies an entry only together with its table.
 */
#include "mcdu/CMcduPanelKeys.h"

#include "lib/OV_P_0001_02_genericSim.h"

namespace mcdu_panel {

const std::array<McduPanelKey, kLineSelectKeys> kLineSelectKeyTable = {{
    {"Buttons\\Lsk", 14, 68, 0, LSK_L01},
    {"Buttons\\Lsk", 14, 91, 1, LSK_L02},
    {"Buttons\\Lsk", 14, 112, 2, LSK_L03},
    {"Buttons\\Lsk", 14, 136, 3, LSK_L04},
    {"Buttons\\Lsk", 14, 158, 4, LSK_L05},
    {"Buttons\\Lsk", 14, 179, 5, LSK_L06},
    {"Buttons\\Lsk", 278, 70, 6, LSK_R01},
    {"Buttons\\Lsk", 278, 91, 7, LSK_R02},
    {"Buttons\\Lsk", 278, 115, 8, LSK_R03},
    {"Buttons\\Lsk", 278, 137, 9, LSK_R04},
    {"Buttons\\Lsk", 278, 158, 10, LSK_R05},
    {"Buttons\\Lsk", 278, 179, 11, LSK_R06},
}};

// Ids carry on from the line-select keys, so 12 to 15 must stay clear of that table. The Up
// picture is deliberately paired with ARROW_DN and the Down picture with ARROW_UP; matching the
// names would reverse the paging.
const std::array<McduPanelKey, kSlewKeys> kSlewKeyTable = {{
    {"Buttons\\McduLeft", 47, 307, 12, ARROW_L},
    {"Buttons\\McduUp", 87, 307, 13, ARROW_DN},
    {"Buttons\\McduRight", 47, 335, 14, ARROW_R},
    {"Buttons\\McduDown", 87, 335, 15, ARROW_UP},
}};

// Each id equals the entry's index. The two blank keys share a picture and a code, so only their
// ids, 9 and 12, tell them apart.
const std::array<McduPanelKey, kPageKeys> kPageKeyTable = {{
    {"Buttons\\McduDir", 47, 223, 0, MCDU_FKEY_DIR},
    {"Buttons\\McduProg", 87, 223, 1, MCDU_FKEY_PROG},
    {"Buttons\\McduPerf", 130, 223, 2, MCDU_FKEY_PERF},
    {"Buttons\\McduInit", 170, 223, 3, MCDU_FKEY_INIT},
    {"Buttons\\McduData", 210, 223, 4, MCDU_FKEY_DATA},
    {"Buttons\\McduFPlan", 47, 251, 5, MCDU_FKEY_FPLN},
    {"Buttons\\McduRadNav", 87, 251, 6, MCDU_FKEY_RAD_NAV},
    {"Buttons\\McduFuel", 130, 251, 7, MCDU_FKEY_FUEL_PRED},
    {"Buttons\\McduSec", 170, 251, 8, MCDU_FKEY_SEC_FPLN},
    {"Buttons\\McduBlank", 210, 251, 9, MCDU_FKEY_NONE},
    {"Buttons\\McduMenu", 250, 251, 10, MCDU_FKEY_MENU},
    {"Buttons\\McduAprt", 47, 279, 11, MCDU_FKEY_AIRPORT},
    {"Buttons\\McduBlank", 87, 279, 12, MCDU_FKEY_NONE},
}};

namespace {
constexpr int kLetterX[5] = {130, 161, 192, 223, 254};
constexpr int kLetterY[6] = {305, 334, 363, 392, 421, 450};
constexpr int kDigitX[3] = {37, 67, 99};
constexpr int kDigitY[4] = {370, 400, 430, 460};

// Fills rows of five from the left. H has index 7: 7 % 5 = 2 gives x 192, 7 / 5 = 1 gives y 334,
// and 'A' + 7 is both its id and its code.
constexpr McduPanelKey Letter(const char* name, int index) {
  return {name, kLetterX[index % 5], kLetterY[index / 5], 'A' + index, 'A' + index};
}
// Same scheme with three columns: '0' has index 10, so column 1 and row 3 put it at 67, 460.
constexpr McduPanelKey Digit(const char* name, int index, char c) {
  return {name, kDigitX[index % 3], kDigitY[index / 3], c, c};
}
}  // namespace

// Order matters: 26 letters, then minus at 26 and plus at 27, put overfly at the index kOverflyKey
// names. Z starts the last letter row, and the three signs take the next columns.
const std::array<McduPanelKey, kAlphanumericKeys> kAlphanumericKeyTable = {{
    Letter("Buttons\\McduA", 0),  Letter("Buttons\\McduB", 1),  Letter("Buttons\\McduC", 2),
    Letter("Buttons\\McduD", 3),  Letter("Buttons\\McduE", 4),  Letter("Buttons\\McduF", 5),
    Letter("Buttons\\McduG", 6),  Letter("Buttons\\McduH", 7),  Letter("Buttons\\McduI", 8),
    Letter("Buttons\\McduJ", 9),  Letter("Buttons\\McduK", 10), Letter("Buttons\\McduL", 11),
    Letter("Buttons\\McduM", 12), Letter("Buttons\\McduN", 13), Letter("Buttons\\McduO", 14),
    Letter("Buttons\\McduP", 15), Letter("Buttons\\McduQ", 16), Letter("Buttons\\McduR", 17),
    Letter("Buttons\\McduS", 18), Letter("Buttons\\McduT", 19), Letter("Buttons\\McduU", 20),
    Letter("Buttons\\McduV", 21), Letter("Buttons\\McduW", 22), Letter("Buttons\\McduX", 23),
    Letter("Buttons\\McduY", 24), Letter("Buttons\\McduZ", 25),
    {"Buttons\\McduMinus", 161, 450, '-', '-'},
    {"Buttons\\McduPlus", 192, 450, '+', '+'},
    {"Buttons\\McduOvfy", 223, 450, ';', ';'},
    Digit("Buttons\\Mcdu1", 0, '1'), Digit("Buttons\\Mcdu2", 1, '2'), Digit("Buttons\\Mcdu3", 2, '3'),
    Digit("Buttons\\Mcdu4", 3, '4'), Digit("Buttons\\Mcdu5", 4, '5'), Digit("Buttons\\Mcdu6", 5, '6'),
    Digit("Buttons\\Mcdu7", 6, '7'), Digit("Buttons\\Mcdu8", 7, '8'), Digit("Buttons\\Mcdu9", 8, '9'),
    Digit("Buttons\\McduPoint", 9, '.'), Digit("Buttons\\Mcdu0", 10, '0'), Digit("Buttons\\McduSlash", 11, '/'),
}};

// Takes the last column of the row Z starts; its negative id cannot match a table entry's.
const McduPanelKey kClrKey = {"Buttons\\McduClr", 254, 450, kClrItemId, 0};

const std::array<McduPanelKey, kLights> kLightTable = {{
    {"Lights\\McduTopLeft", 15, 348, 0, 0},
    {"Lights\\McduTopRight", 288, 350, 1, 0},
    {"Lights\\McduBotLeft", 15, 388, 2, 0},
    {"Lights\\McduBotRight", 286, 381, 3, 0},
}};

}  // namespace mcdu_panel
