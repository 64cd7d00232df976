#include "tests/support/mcdu_driver/McduScript.h"

#include <charconv>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool ToInt(const std::string& text, int* value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && at == end;
}

bool ToDouble(const std::string& text, double* value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && at == end;
}

bool PhaseValue(const std::string& text, int* phase) {
  static const char* const kNames[] = {"UNDETERMINED", "PREFLIGHT", "TAKEOFF",  "CLIMB", "CRUISE",
                                       "DESCENT",      "APPROACH",  "GOAROUND", "DONE"};
  for (int i = 0; i < 9; ++i) {
    if (text == kNames[i]) {
      *phase = i;
      return true;
    }
  }
  return ToInt(text, phase) && *phase >= 0 && *phase <= 8;
}

// An EXPECT line: "|" + 24 characters + "|", or the bare text up to 24.
bool ExpectedLine(std::string line, std::string* out) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() >= 2 && line.front() == '|' && line.back() == '|') {
    line = line.substr(1, line.size() - 2);
    if (line.size() != McduDriver::kLineWidth) return false;
  }
  if (line.size() > McduDriver::kLineWidth) return false;
  *out = line + std::string(McduDriver::kLineWidth - line.size(), ' ');
  return true;
}

}  // namespace

void McduScript::UseDataDirectory(McduDriver& driver, const std::string& databaseDirectory) {
  const std::filesystem::path directory(databaseDirectory);
  OV_P_0001_02_genericSim& shared = driver.Shared();
  generic_sim::CopyToField(shared.SidFile, (directory / "pssSID.dat").string());
  generic_sim::CopyToField(shared.StarFile, (directory / "pssSTAR.dat").string());
  generic_sim::CopyToField(shared.AirwaysFile, (directory / "pssawy.dat").string());
  generic_sim::CopyToField(shared.AirwaysInterceptFile, (directory / "pssawyint.dat").string());
  std::error_code error;
  const std::filesystem::path inside = directory / "CompanyRoutes";
  const std::filesystem::path routes =
      std::filesystem::is_directory(inside, error) ? inside : directory.parent_path() / "CompanyRoutes";
  generic_sim::CopyToField(shared.CompanyRoutes, routes.string());
}

std::string McduScript::Framed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "|" + line + "|\n";
  return text;
}

int McduScript::Run(std::istream& script, std::ostream& out) {
  lineNumber_ = 0;
  mismatch_ = false;
  for (std::string line; std::getline(script, line);) {
    ++lineNumber_;
    if (!RunLine(line, script, out)) return SCRIPT_ERROR;
  }
  return mismatch_ ? SCRIPT_MISMATCH : SCRIPT_PASSED;
}

bool McduScript::Fail(std::ostream& out, const std::string& text) {
  out << "line " << lineNumber_ << ": " << text << "\n";
  return false;
}

bool McduScript::PressKey(const std::string& name, int ticks, std::ostream& out) {
  if (!driver_.Press(name, ticks)) return Fail(out, "unknown key \"" + name + "\"");
  out << "> " << name << "\n" << Framed(driver_.Lines());
  return true;
}

bool McduScript::RunLine(const std::string& line, std::istream& script, std::ostream& out) {
  const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (words.size() == 1 && McduDriver::IsKeyName(command)) return PressKey(command, 1, out);
  if (command == "TYPE") {
    if (words.size() != 2) return Fail(out, "TYPE takes one text without blanks");
    for (char c : words[1]) {
      if (!PressKey(std::string(1, c), 1, out)) return false;
    }
    return true;
  }
  int n = 0;
  if (command == "HOLD") {
    if (words.size() != 3 || !ToInt(words[2], &n) || n < 1) return Fail(out, "HOLD takes a key and a tick count");
    return PressKey(words[1], n, out);
  }
  if (command == "WAIT") {
    if (words.size() != 2 || !ToInt(words[1], &n) || n < 0) return Fail(out, "WAIT takes a tick count");
    driver_.Wait(n);
    return true;
  }
  if (command == "SET") return RunSet(words, out);
  if (command == "SCREEN" && words.size() == 1) {
    out << Framed(driver_.Lines());
    return true;
  }
  if (command == "ATTR" && words.size() == 1) {
    out << Framed(driver_.AttributeLines());
    return true;
  }
  if (command == "EXPECT" && words.size() == 1) return RunExpect(script, out);
  return Fail(out, "unknown command \"" + command + "\"");
}

bool McduScript::RunSet(const std::vector<std::string>& words, std::ostream& out) {
  const std::string what = words.size() > 1 ? words[1] : "";
  int n = 0;
  double a = 0.0;
  double b = 0.0;
  if (what == "PHASE" && words.size() == 3 && PhaseValue(words[2], &n)) {
    driver_.SetPhase(n);
  } else if (what == "POSITION" && words.size() == 4 && ToDouble(words[2], &a) && ToDouble(words[3], &b) &&
             a >= -90.0 && a <= 90.0 && b >= -180.0 && b <= 180.0) {
    driver_.SetPosition(a, b);
    // Scripted flights have navigating IRUs: DIR TO and the monitor pages
    // see a valid, aligned position.
    for (int plan : {RouteTestHost::kAct, RouteTestHost::kSec}) {
      for (FmsIruRecord& iru : driver_.Host().Data(plan).Input.Iru) {
        iru.NavDiscrete = 1;
        iru.Active = 1;
        iru.TrackValid = 1;
        iru.SecondDiscrete = 0;
      }
    }
  } else if (what == "SPEED" && words.size() == 3 && ToDouble(words[2], &a) && a >= 0.0 && a < 2000.0) {
    driver_.SetGroundSpeed(static_cast<float>(a * kMetresPerSecondPerKnot));
  } else if (what == "UNITS" && words.size() == 3 && (words[2] == "KG" || words[2] == "LB")) {
    driver_.SetKilograms(words[2] == "KG");
  } else if (what == "FIT" && words.size() == 3 && ToInt(words[2], &n) && n >= 0 && n <= 13) {
    driver_.SetAircraftFit(n);
  } else if (what == "FCU" && words.size() == 3 && ToInt(words[2], &n) && n >= 0 && n <= 500) {
    driver_.SetFcuAltitude(static_cast<int16_t>(n));
  } else {
    return Fail(out, "malformed SET");
  }
  return true;
}

bool McduScript::RunExpect(std::istream& script, std::ostream& out) {
  const int start = lineNumber_;
  std::vector<std::string> expected;
  for (std::string line; expected.size() < McduDriver::kLines && std::getline(script, line);) {
    ++lineNumber_;
    std::string text;
    if (!ExpectedLine(line, &text)) return Fail(out, "malformed EXPECT line");
    expected.push_back(text);
  }
  if (expected.size() < McduDriver::kLines) {
    lineNumber_ = start;
    return Fail(out, "EXPECT has " + std::to_string(expected.size()) + " of 14 lines");
  }
  const std::vector<std::string> actual = driver_.Lines();
  if (actual == expected) return true;
  mismatch_ = true;
  out << "line " << start << ": screen differs (expected | actual)\n";
  for (size_t i = 0; i < expected.size(); ++i) {
    out << (expected[i] == actual[i] ? "  " : "* ") << "|" << expected[i] << "| |" << actual[i] << "|\n";
  }
  return true;
}
