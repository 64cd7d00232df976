/*
 * Copies the entries of an ini file into the shared simulator record, led by a table that ties
 * each path key to its destination, its required bit and its texts. A reading opens a fresh reader
 * in reader_, sends its lookups through GetInitData and drops the reader before it returns. A
 * failed lookup leaves its reason in lastMessage_, which Warn and FailRequired print, so they have
 * to run before the next lookup overwrites it. Reset supplies the record; ReadIniFile refuses to
 * run without one, while ReadLogFilePath works on a caller's buffer alone.
 */
#include "lib/CIniRead.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "platform/Paths.h"

namespace {
constexpr const char* kReadTitle = "CIniRead::ReadIniFile";
constexpr const char* kDirectories = "DIRECTORY_PATHS";
constexpr const char* kFiles = "FILES";
constexpr const char* kOptions = "OPTIONS";
using PathField = char (OV_P_0001_02_genericSim::*)[generic_sim::kPathSize];
}  // namespace

// One key of the main reading: where it is, where it goes, how much it matters.
struct CIniRead::PathKey {
  const char* section;
  const char* key;
  PathField field;   // null: one of the reader's own picture paths
  int ownBuffer;     // 1 main picture, 2 second main picture
  int32_t maskBit;   // 0: never required
  const char* failureText;
  const char* warningProblem;  // null: no warning
  const char* warningConsequence;
};

namespace {
using G = OV_P_0001_02_genericSim;

// Rows are read from top to bottom, and the first required one that fails ends the reading. The
// FixData key stands here twice: it fills FixDataFile under one bit and WaypointDataFile under
// another, so either bit makes it required. A row needs a field or a non-zero ownBuffer, because
// ReadPathKey follows the field pointer when ownBuffer is 0.
const CIniRead::PathKey kPathKeys[] = {
    {kDirectories, "CockpitPanelBitMaps", &G::CockpitPanelBitMaps, 0, CIniRead::kCockpitPanelBitMaps,
     "Cockpit Bit Map path not found in ini file", nullptr, nullptr},
    {kDirectories, "ProgramPath", &G::ProgramPath, 0, CIniRead::kProgramPath,
     "Program path not found in ini file", nullptr, nullptr},
    {kFiles, "MainPicture", nullptr, 1, CIniRead::kMainPicture, "Main Picture File name not found in ini file",
     nullptr, nullptr},
    {kFiles, "FoMainPicture", nullptr, 2, 0, "", nullptr, nullptr},
    {kFiles, "HelpFile", &G::HelpFile, 0, CIniRead::kHelpFile, "Help File name not found in ini file",
     "help file not identified in the Ini file", "No help file available"},
    {kFiles, "FixData", &G::FixDataFile, 0, CIniRead::kFixData, "Fix Data File name not found in ini file",
     nullptr, nullptr},
    {kFiles, "VorData", &G::VorDataFile, 0, CIniRead::kVorData, "Vor Data File name not found in ini file",
     nullptr, nullptr},
    {kFiles, "NdbData", &G::NdbDataFile, 0, CIniRead::kNdbData, "Ndb Data File name not found in ini file",
     nullptr, nullptr},
    {kFiles, "FixData", &G::WaypointDataFile, 0, CIniRead::kWaypointsAirways,
     "Waypoint Data File name not found in ini file", nullptr, nullptr},
    {kFiles, "SID", &G::SidFile, 0, CIniRead::kSidStar, "SID Data File name not found in ini file", nullptr,
     nullptr},
    {kFiles, "STAR", &G::StarFile, 0, CIniRead::kSidStar, "STAR Data File name not found in ini file", nullptr,
     nullptr},
    {kFiles, "Runways", &G::RunwaysFile, 0, CIniRead::kRunways, "Runway File name not found in ini file",
     nullptr, nullptr},
    {kFiles, "Airways", &G::AirwaysFile, 0, CIniRead::kWaypointsAirways,
     "Airways Data File name not found in ini file", nullptr, nullptr},
    {kFiles, "Airports", &G::AirportsFile, 0, CIniRead::kAirports,
     "Airports Data File name not found in ini file", nullptr, nullptr},
    {kDirectories, "CompanyRoutes", &G::CompanyRoutes, 0, CIniRead::kCompanyRoutesSounds,
     "Company Routes path not found in ini file", "Company routes file not identified in the Ini file",
     "No company routes available for city pairs"},
    {kFiles, "AirwaysIntercept", &G::AirwaysInterceptFile, 0, CIniRead::kAirwaysIntercept,
     "Airways Intercepts File name not found in ini file", nullptr, nullptr},
    {kDirectories, "NavData", &G::NavDataPath, 0, CIniRead::kNavData, "Nav Data Path not found in ini file",
     nullptr, nullptr},
    {kDirectories, "LogFilePath", &G::LogFilePath, 0, CIniRead::kLogFilePath,
     "Log File Path not found in ini file", "Log File Path not identified in the Ini file",
     "No Flight plan printing or log files available"},
};

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the step
  // through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Empty when a file can be made in the directory; else why not.
std::string WhyNotWritable(const std::string& directory) {
  std::error_code error;
  // Missing parent directories are made too, and a directory that is already there is no error.
  std::filesystem::create_directories(directory, error);
  if (error) return error.message();
  if (!std::filesystem::is_directory(directory, error)) return "Not a directory";
  // Permission bits do not tell the whole story, for instance on a read-only volume, so a real
  // file is created as the test.
  const std::string probe = platform::JoinPath(directory, ".pelmora_write_test");
  // The temporary stream closes at the end of this condition, so the file is no longer open when
  // it is removed below.
  if (!std::ofstream(probe).is_open()) return "No file can be written there";
  // A failed removal is ignored: the write itself has worked, and that is the answer wanted.
  std::filesystem::remove(probe, error);
  return {};
}

// Just the backslash form counts. A value such as "../nav" is no match and goes through
// ResolvePath as an ordinary path.
bool StartsRelative(const std::string& value) {
  return value.size() >= 3 && value[0] == '.' && value[1] == '.' && value[2] == '\\';
}
}  // namespace

CIniRead::CIniRead() = default;

CIniRead::CIniRead(OV_P_0001_02_genericSim* record, const std::string& iniFileName) {
  Reset(record, iniFileName);
}

// A std::string must not be built from a null pointer, so a null name becomes an empty one.
CIniRead::CIniRead(OV_P_0001_02_genericSim* record, const char* iniFileName)
    : CIniRead(record, std::string(iniFileName != nullptr ? iniFileName : "")) {}

CIniRead::~CIniRead() = default;

// The record is borrowed, not owned, and must outlive its use here. Text given to UseIniText
// survives a Reset and still takes the place of the newly named file.
void CIniRead::Reset(OV_P_0001_02_genericSim* record, const std::string& iniFileName) {
  record_ = record;
  attached_ = record != nullptr;
  iniFileName_ = iniFileName;
  readDepth_ = 4;
  layoutFlag_ = false;
  dontAsk_ = false;
  pathLevels_ = 1;
  mainPicturePath_[0] = '\0';
  foMainPicturePath_[0] = '\0';
}

// The log directory named in the ini file, made when it is not there yet, so
// that a fresh build tree has somewhere to put its logs; one that cannot be
// written is reported at once instead of at the first lost log line.
void CIniRead::UseLogDirectory(const char* directory) {
  // An empty path leaves the current log directory as it was.
  if (directory == nullptr || directory[0] == '\0') return;
  const std::string why = WhyNotWritable(directory);
  if (!why.empty()) {
    // Warn prints lastMessage_, so the reason has to be stored there first.
    lastMessage_ = std::string("Log File Path >") + directory + "< cannot be written: " + why;
    Warn("Log File Path cannot be written", "No Flight plan printing or log files available");
  }
  // Reached after the warning as well, so the named directory is set in both cases.
  platform::SetLogDirectory(directory);
}

std::string CIniRead::LocateIniFile(const std::string& name) {
  const std::string directory = platform::ProgramDirectory();
  const std::string beside = platform::JoinPath(directory, name);
  if (platform::FileExists(beside)) return beside;
  // This path is returned unchecked; a file missing from both places shows up when it is opened.
  return platform::JoinPath(directory, "data/" + name);
}

void CIniRead::SetPathLevels(int32_t levels) {
  // A level of 1 or less does not set the level back to 1: a higher one from an earlier call stays
  // in force until Reset.
  if (levels > 1) pathLevels_ = levels;
}

// Shows no message and leaves reader_ set even when the opening fails, so the caller has to drop
// it in both cases.
bool CIniRead::OpenQuietly() {
  reader_ = std::make_unique<Ini_File_Reader>();
  return iniText_ ? reader_->OpenStream(std::make_unique<std::istringstream>(*iniText_), iniFileName_)
                  : reader_->OpenFile(iniFileName_);
}

bool CIniRead::OpenReader(const char* title) {
  const bool opened = OpenQuietly();
  if (!opened) {
    // The text is copied out here because the reader that holds it is dropped a few lines below.
    std::string text = reader_->GetMessage().substr(0, 1024);
    messages_.ShowMessage(title, text.c_str());
    SetErrorWithDetail(title, "Unable to open the initialisation file", text.c_str());
    reader_.reset();
  }
  return opened;
}

std::string CIniRead::ResolvePath(const std::string& value) const {
  if (!StartsRelative(value)) return platform::NormaliseSeparators(value);
  // One level: the program's directory; each further level one directory up.
  std::string directory = platform::ProgramDirectory();
  // With pathLevels_ at 1 the loop does not run. With 3 and a program directory of /opt/sim/bin it
  // runs twice, giving /opt/sim and then /opt, and a directory without any slash left becomes
  // empty.
  for (int level = 1; level < pathLevels_; ++level) {
    const auto slash = directory.rfind('/');
    directory = slash == std::string::npos ? std::string() : directory.substr(0, slash);
  }
  // The three characters of the leading "..\" are dropped, as the loop has already chosen the
  // directory they stand for.
  return platform::JoinPath(directory, std::string_view(value).substr(3));
}

// On success the destination holds the resolved, zero-terminated text. On failure it is untouched,
// except when a file does not exist: the path has been copied by then and stays in the
// destination.
bool CIniRead::GetInitData(const Request& request, bool show) {
  lastMessage_ = " ";
  std::string value;
  // A lookup without an open reader ends like a missing key instead of following a null pointer.
  if (!reader_ || !reader_->LookForValue(request.section, request.key, value)) {
    // ReadFontSizes searches for part of this wording to tell a missing key from an unusable
    // value, so the two texts must change together.
    lastMessage_ = std::string("Tag >") + request.key + "< not found under Title >" + request.section +
                   "< in initialisation file";
    return false;
  }
  // A value made up of blanks alone has no first other character; it is erased whole and then
  // refused as empty.
  value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size()
                                                                     : value.find_first_not_of(' '));
  // Blanks behind a value are no part of it: an editor leaves them unseen.
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  // A zero byte would end the text early and name another file; an empty
  // value names no place at all.
  if (value.find('\0') != std::string::npos || value.empty()) {
    lastMessage_ = std::string("Tag >") + request.key + "< under Title >" + request.section +
                   (value.empty() ? "< has no value" : "< holds a zero byte");
    return false;
  }
  const std::string path = value.size() <= kMaxValueLength ? ResolvePath(value) : std::string();
  // A cut path names another file or directory: refuse it instead.
  const int limit = std::min(kMaxValueLength, request.size - 1);
  // Value and resolved path have separate bounds, since resolving can lengthen the text: a
  // relative value of 200 characters may grow past 259 and still fit a buffer of 1000.
  if (value.size() > kMaxValueLength || static_cast<int>(path.size()) > request.size - 1 ||
      request.size <= 0) {
    lastMessage_ = std::string("Tag >") + request.key + "< under Title >" + request.section +
                   "< is longer than " + std::to_string(limit) + " characters";
    return false;
  }
  // The path is known to fit at this point, terminating zero included.
  SafeStrCopy(request.destination, path.c_str(), request.size);
  // The section name decides whether a file must exist: "FILES" contains the word, while
  // "DIRECTORY_PATHS" and the option sections do not.
  if (std::strstr(request.section, "FILE") != nullptr) {
    // Opening the file also catches one that exists but cannot be read.
    std::ifstream probe(path);
    if (!platform::FileExists(path) || !probe.is_open()) {
      lastMessage_ = std::string("Tag >") + request.key + "< " + "identifies >" + path + "< " +
                     " but it appears not to exist";
      return false;
    }
  }
  if (show) {
    const std::string text = std::string("Using Data File : ") + request.destination;
    messages_.ShowMessage("CIniRead::GetInitData", text.c_str());
  }
  return true;
}

bool CIniRead::ReadPathKey(const PathKey& key) {
  char* destination = key.ownBuffer == 1   ? mainPicturePath_
                      : key.ownBuffer == 2 ? foMainPicturePath_
                                           : record_->*key.field;
  // The same size is passed for the reader's own buffers and for the record's fields, so kPathSize
  // must not exceed generic_sim::kPathSize.
  return GetInitData({key.section, key.key, destination, kPathSize}, true);
}

// The size includes the terminating zero, and a longer value fails instead of being cut. Options
// take the same route as paths, so one that begins with "..\" would be resolved too. The result is
// assigned on success alone.
bool CIniRead::ReadText(const char* section, const char* key, int size, std::string& value) {
  std::string buffer(static_cast<size_t>(size), '\0');
  if (!GetInitData({section, key, buffer.data(), size}, false)) return false;
  // Going through c_str stops at the first zero and so leaves out the unused rest of the buffer.
  value = buffer.c_str();
  return true;
}

bool CIniRead::ReadIntegerKey(const char* section, const char* key, int32_t& destination) {
  std::string value;
  // Ten bytes leave room for nine characters, so the largest number is 999999999, which fits an
  // int32_t; the conversion below cannot overflow.
  if (!ReadText(section, key, 10, value)) return false;
  if (value.empty()) {
    lastMessage_ = std::string("Tag >") + key + "< under Title >" + section + "< has no value";
    return false;
  }
  // A value without a leading number is no size or rate: the key fails, so
  // its field keeps its value and the reading says so, instead of a 0.
  char* end = nullptr;
  // This call is made for its end pointer: "12px" moves it and is taken as 12, whereas "px12"
  // leaves it at the start and fails.
  std::strtol(value.c_str(), &end, 10);
  if (end == value.c_str()) {
    lastMessage_ = std::string("Tag >") + key + "< under Title >" + section + "< is not a number";
    return false;
  }
  destination = std::atoi(value.c_str());
  return true;
}

// A size or a rate of 0 or below cannot be drawn or run at: the key fails
// and the field keeps its default.
bool CIniRead::ReadPositiveKey(const char* section, const char* key, int32_t& destination) {
  // The number goes into a local first, so a refused one does not reach the caller's field.
  int32_t value = 0;
  if (!ReadIntegerKey(section, key, value)) return false;
  if (value <= 0) {
    lastMessage_ = std::string("Tag >") + key + "< under Title >" + section + "< must be greater than 0";
    return false;
  }
  destination = value;
  return true;
}

bool CIniRead::ReadFontSizeKey(const char* key, int32_t& destination) {
  int32_t value = 0;
  if (!ReadPositiveKey(kOptions, key, value)) return false;
  // The bound itself is allowed: 720 is taken and 721 is refused.
  if (value > kLargestFontTenths) {
    lastMessage_ = std::string("Tag >") + key + "< under Title >" + kOptions + "< must not be above " +
                   std::to_string(kLargestFontTenths) + " (tenths of a point)";
    return false;
  }
  destination = value;
  return true;
}

namespace {
struct FontKey {
  const char* key;
  // A pointer to member lets one loop serve all the sizes in the record.
  int32_t G::*field;
  int32_t bundled;  // the size of the bundled ini, used when the key fails
};
constexpr FontKey kFontKeys[] = {
    {"LargeFont", &G::LargeFont, 213},       {"SmallFont", &G::SmallFont, 160},
    {"TitleFont", &G::TitleFont, 266},       {"EcamFont", &G::EcamFont, 200},
    {"FmcLargeFont", &G::FmcLargeFont, 193}, {"FmcSmallFont", &G::FmcSmallFont, 140},
};
}  // namespace

void CIniRead::ReadFontSizes() {
  bool allFound = true;
  for (const FontKey& font : kFontKeys) {
    if (ReadFontSizeKey(font.key, record_->*font.field)) continue;
    // The fallback replaces whatever the field held, so a second reading does not keep a size from
    // the first.
    record_->*font.field = font.bundled;
    allFound = false;
    // A size that is there but unusable is named; a missing one only counts.
    if (lastMessage_.find("< not found under Title >") == std::string::npos) {
      Warn("Font size not used", "Default font size used");
    }
  }
  // One line covers the whole table, even when a single size fell back; sizes that were read are
  // kept.
  if (!allFound) messages_.ShowMessage(kReadTitle, "No Font Sizes found :: Defaults Used");
}

// Returns false in every case so that the caller can return the call itself. Fields filled before
// the failure keep their new values.
bool CIniRead::FailRequired(const char* failureText) {
  messages_.ShowMessage(kReadTitle, failureText);
  messages_.ShowText(lastMessage_.c_str());
  SetErrorWithDetail(kReadTitle, failureText, lastMessage_.c_str());
  reader_.reset();
  return false;
}

void CIniRead::Warn(const char* problem, const char* consequence) {
  messages_.ShowWarning(problem, lastMessage_.c_str(), consequence);
}

bool CIniRead::ReadIniFile(int32_t mask, int32_t pathLevels, int32_t readDepth) {
  SetPathLevels(pathLevels);
  return ReadIniFile(mask, readDepth);
}

// The depth sets how far the reading goes: 0 ends after paths, fonts, layout and DONT_ASK, 1 adds
// the iteration rate, and other values add the sound path.
bool CIniRead::ReadIniFile(int32_t mask, int32_t readDepth) {
  readDepth_ = readDepth;
  // Everything below writes through record_, so a null record has to be turned away here.
  if (!attached_) {
    messages_.ShowMessage(kReadTitle, "Not Attached to shared Memory");
    SetError(kReadTitle, "Not Attached to shared Memory");
    return false;
  }
  messages_.ShowText(("Reading Ini File ... " + iniFileName_).c_str());
  if (!OpenReader(kReadTitle)) return false;

  for (const PathKey& key : kPathKeys) {
    if (ReadPathKey(key)) continue;
    // With kSimulatorMask, 687 or 0x2AF, a missing SID (0x8) stops the reading, while a missing
    // HelpFile (0x40) gives a warning. FoMainPicture has bit 0, so no mask requires it, and with
    // no warning text it is skipped in silence.
    if ((mask & key.maskBit) != 0) return FailRequired(key.failureText);
    if (key.warningProblem != nullptr) Warn(key.warningProblem, key.warningConsequence);
  }
  // A log directory named in the ini file is where the log, report and print
  // files go.
  UseLogDirectory(record_->LogFilePath);

  ReadFontSizes();
  std::string layout;
  // The flag goes up when the key is missing or names another layout, in upper or lower case.
  // Nothing here lowers it again; Reset does.
  if (!ReadText(kOptions, "LAYOUT", kPathSize, layout) || Upper(layout).find("FMGS_CAPT") == std::string::npos) {
    layoutFlag_ = true;
  }
  // ReadBoolOption leaves its flag alone when the key is missing, so this start value is the
  // default.
  uint8_t dontAsk = 0;
  ReadBoolOption(kOptions, "DONT_ASK", dontAsk);
  dontAsk_ = dontAsk != 0;

  if (readDepth_ == 0) {
    reader_.reset();
    return true;
  }
  // Cleared first so that a failure leaves 0 and not an earlier rate. A successful read is above
  // 0, which keeps the two apart.
  record_->IterationRate = 0;
  if (!ReadPositiveKey(kOptions, "IterationRate", record_->IterationRate)) {
    Warn("Iteration rate no specified", "Default value used, if required");
  }
  if (readDepth_ == 1) {
    reader_.reset();
    return true;
  }
  if (!GetInitData({kDirectories, "SoundFiles", record_->SoundFiles, kPathSize}, true)) {
    // This bit is shared with the CompanyRoutes row, so a mask that requires one requires both.
    if ((mask & kCompanyRoutesSounds) != 0) return FailRequired("Sound file path not found in ini file");
    Warn("Sound file not identified in the Ini file", "No Sounds available for program");
  }
  reader_.reset();
  return true;
}

bool CIniRead::ReadLogFilePath(char* buffer, int size, int32_t pathLevels) {
  SetPathLevels(pathLevels);
  return ReadLogFilePath(buffer, size);
}

bool CIniRead::ReadLogFilePath(char* buffer, int size) {
  // A size of 0 passes this test and is refused later by GetInitData.
  if (size < 0 || buffer == nullptr) {
    messages_.ShowMessage(kReadTitle, "Given size of path string is too small");
    SetError(kReadTitle, "Given size of path string is too small");
    return false;
  }
  if (!OpenReader(kReadTitle)) return false;
  const bool found = GetInitData({kDirectories, "LogFilePath", buffer, size}, true);
  if (!found) {
    // The reader's own text has to be fetched before the reader is dropped below.
    const std::string text = reader_->GetMessage().substr(0, 1024);
    messages_.ShowMessage(kReadTitle, text.c_str());
    SetErrorWithDetail(kReadTitle, lastMessage_.c_str(), text.c_str());
  } else {
    UseLogDirectory(buffer);
  }
  reader_.reset();
  return found;
}
