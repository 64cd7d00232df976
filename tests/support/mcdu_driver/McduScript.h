#pragma once
// Reads and runs an MCDU key script on a driver, one command per line, "#"
// starting a comment:
//   <key>             a key by its name (1L, UP, INIT, A, CLR, ...)
//   TYPE text         every character as its key
//   HOLD key n        the key held for n ticks
//   WAIT n            n ticks without a key
//   SET PHASE p       FMGS phase by number or name (PREFLIGHT .. DONE)
//   SET POSITION lat lon   degrees; the IRUs then report it valid and
//                     aligned (position, data and track valid, not aligning)
//   SET SPEED kt      ground speed and TAS, knots
//   SET UNITS KG|LB   SET FIT n   SET FCU n (hundreds of feet)
//   SCREEN            prints the 14 lines; ATTR prints the attribute view
//   EXPECT            followed by the 14 expected lines, each "|" + 24 + "|"
//                     (or the bare text, padded with blanks)
// The screen is printed after each key. A mismatch prints both screens side
// by side with "*" on the lines that differ and the run goes on; an unknown
// command or a malformed line ends the run with its line number.
// The panel takes a script's first key only after a frame without a key, so
// a script starts with a WAIT (WAIT 1 is enough).
#include <iosfwd>
#include <string>
#include <vector>

#include "tests/support/mcdu_driver/McduDriver.h"

class McduScript {
 public:
  enum result : int { SCRIPT_PASSED = 0, SCRIPT_MISMATCH = 1, SCRIPT_ERROR = 2 };

  explicit McduScript(McduDriver& driver) : driver_(driver) {}
  int Run(std::istream& script, std::ostream& out);
  static std::string Framed(const std::vector<std::string>& lines);
  // The SID, STAR, airway and airway-intercept files of a navigation-database
  // directory and its company routes (the directory's own CompanyRoutes, else
  // the one beside it, as data/ holds navdb/ and CompanyRoutes/), set in the
  // driver's shared record as the ini file sets them for Pelmora.
  static void UseDataDirectory(McduDriver& driver, const std::string& databaseDirectory);

 private:
  bool RunLine(const std::string& line, std::istream& script, std::ostream& out);
  bool RunSet(const std::vector<std::string>& words, std::ostream& out);
  bool RunExpect(std::istream& script, std::ostream& out);
  bool PressKey(const std::string& name, int ticks, std::ostream& out);
  bool Fail(std::ostream& out, const std::string& text);

  McduDriver& driver_;
  int lineNumber_ = 0;
  bool mismatch_ = false;
};
