#pragma once
// Reads the simulator's ini file into the shared record: the directories and
// data files (resolving "..\" values against the program's directory and
// checking that every file of a FILES section exists), the display font sizes
// and, in a second reading, the program options. Progress and problems go to
// the start-up messages. The caller's mask says which entries are required: a
// missing required entry stops the reading, a missing optional one is skipped
// or warned about.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "lib/Ini_File_Reader.h"
#include "lib/ViewInitialise.h"

struct OV_P_0001_02_genericSim;

class CIniRead : public Ini_File_Reader {
 public:
  static constexpr int kPathSize = 1000;
  static constexpr int kMaxValueLength = 259;
  static constexpr int kSimulatorMask = 687;

  // Required-entry bits.
  enum : int32_t {
    kMainPicture = 0x1,
    kFixData = 0x2,
    kCockpitPanelBitMaps = 0x4,
    kSidStar = 0x8,
    kProgramPath = 0x20,
    kHelpFile = 0x40,
    kWaypointsAirways = 0x80,
    kCompanyRoutesSounds = 0x100,
    kAirwaysIntercept = 0x200,
    kLogFilePath = 0x400,
    kRunways = 0x800,
    kVorData = 0x1000,
    kNdbData = 0x2000,
    kNavData = 0x4000,
    kAirports = 0x8000,
  };

  // What one key reader asks of GetInitData.
  struct Request {
    const char* section;
    const char* key;
    char* destination;
    int size;
  };

  CIniRead();
  CIniRead(OV_P_0001_02_genericSim* record, const std::string& iniFileName);
  CIniRead(OV_P_0001_02_genericSim* record, const char* iniFileName);
  ~CIniRead();
  void Reset(OV_P_0001_02_genericSim* record, const std::string& iniFileName);

  // The ini file Pelmora reads: <program directory>/<name> when it exists,
  // else the bundled <program directory>/data/<name>.
  static std::string LocateIniFile(const std::string& name);

  // Reads from this text instead of the named file (tests).
  void UseIniText(const std::string& text) { iniText_ = text; }

  bool ReadIniFile(int32_t mask, int32_t readDepth);
  bool ReadIniFile(int32_t mask, int32_t pathLevels, int32_t readDepth);
  bool ReadOptionFile();
  bool ReadLogFilePath(char* buffer, int size);
  bool ReadLogFilePath(char* buffer, int size, int32_t pathLevels);
  // False when the options turn the log off ("WRITE_LOG = False"); true when
  // the key or the file is missing.
  bool ReadLogSwitch();

  const char* GetMainPicturePath() const { return mainPicturePath_; }
  const char* GetFoMainPicturePath() const { return foMainPicturePath_; }
  bool GetLayoutFlag() const { return layoutFlag_; }
  bool GetAskFlag() const { return !dontAsk_; }
  // The text of the last key failure, naming the key, section or missing path.
  const std::string& GetLastMessage() const { return lastMessage_; }

  bool GetInitData(const Request& request, bool show);

 // One key of the main reading (defined with the key table).
  struct PathKey;

  // The largest font size taken from the ini, in tenths of a point (72 pt):
  // larger ones fill no screen and cost long to measure.
  static constexpr int32_t kLargestFontTenths = 720;

 private:
  bool OpenReader(const char* title);
  bool OpenQuietly();
  bool ReadPathKey(const PathKey& key);
  bool ReadIntegerKey(const char* section, const char* key, int32_t& destination);
  bool ReadPositiveKey(const char* section, const char* key, int32_t& destination);
  // A font size in tenths of a point: positive and not above kLargestFontTenths.
  bool ReadFontSizeKey(const char* key, int32_t& destination);
  void UseLogDirectory(const char* directory);
  bool ReadText(const char* section, const char* key, int size, std::string& value);
  void ReadFontSizes();
  bool FailRequired(const char* failureText);
  std::string ResolvePath(const std::string& value) const;
  void SetPathLevels(int32_t levels);
  // Option readers.
  bool ReadBoolOption(const char* section, const char* key, uint8_t& flag);
  bool ReadMainOptionFlag(const char* key, uint8_t& flag);
  bool ReadDoubleOption(const char* section, const char* key, double& value);
  bool ReadButton(const char* key, uint8_t& button);
  bool ReadLeverAxis(const char* key, uint8_t (&axis)[3]);
  void ReadUnits();
  void ReadPilotInCommand();
  void ReadJoystick();
  void ReadEngine();
  void ReadAircraft();
  void ReadCallOuts();
  void ReadGroundProximity();
  void Warn(const char* problem, const char* consequence);

  char mainPicturePath_[kPathSize] = {};
  char foMainPicturePath_[kPathSize] = {};
  int32_t readDepth_ = 4;
  bool layoutFlag_ = false;
  bool dontAsk_ = false;
  ViewInitialise messages_;
  std::unique_ptr<Ini_File_Reader> reader_;
  bool attached_ = false;
  OV_P_0001_02_genericSim* record_ = nullptr;
  std::string iniFileName_ = "No Name";
  std::string lastMessage_;
  int32_t pathLevels_ = 1;
  std::optional<std::string> iniText_;
};
