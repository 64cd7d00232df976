#pragma once
// PRINT FUNCTION: prints a text report of the flight plan. Before departure
// the F-PLN INIT report, in flight the F-PLN INFLT report, after the flight
// the end-of-flight report the FMS writes once the phase becomes DONE. The
// reports are plain text files in the log-file directory, printed through the
// desktop's print service.
#include <cstdint>
#include <functional>
#include <string>

#include "lib/SettingsFileClass.h"
#include "mcdu/CMcduBasePage.h"
#include "navdb/CWayPoint.h"
#include "platform/ShellOpen.h"

struct SequenceHistoryEntry;

class CPrintPage : public CMcduBasePage {
 public:
  // What the print selection holds.
  static constexpr int32_t kSelectNone = 0;
  static constexpr int32_t kSelectReport = 1;    // F-PLN RPT
  static constexpr int32_t kSelectInit = 2;      // F-PLN INIT
  static constexpr int32_t kSelectInFlight = 3;  // F-PLN INFLT
  static constexpr const char* kReportFileName = "FltReport.txt";
  static constexpr const char* kEndOfFlightFileName = "EndFltReport.txt";

  // Hands a file to the printer; tests replace it by a recorder.
  using Printer = std::function<platform::ShellOpenResult(const std::string& path)>;

  CPrintPage();
  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);

  void ShowPrintPrompts();
  bool ShouldPrint(int32_t key);
  void ManagePrintFunction(int32_t key);
  bool OnPrintIt(const std::string& fileName);
  // Once when the published FMGS phase becomes DONE.
  void WriteEndOfFlightReport();

  // The text for a print-service result of 32 or less.
  static std::string PrintErrorText(int32_t result);
  std::string ReportPath(const char* fileName) const;

  void SetPrinter(Printer printer);
  int32_t GetReportCount() const { return reportCount_; }
  int32_t GetPrintSelection() const { return printSelection_; }
  const std::string& GetPrintError() const { return printError_; }

 protected:
  void ShowData() override;
  void UpdateSharedData() override;

 private:
  int32_t Phase() const;
  // The report: header and body into the open report file.
  void WriteReport();
  void WriteReportHeader();
  void WriteReportBody();
  void WritePairLine(const char* label1, const char* value1, const char* label2, const char* value2);
  void WriteValueLine(const char* label, const char* value);
  void WriteFixedLine(const char* text);
  void WriteFlightPlanData();
  void WriteActualLine(const SequenceHistoryEntry& entry);
  void WritePredictedLine(int32_t slot);
  void WriteWaypointLine(const char* name, const char* time, const char* speed, double altitudeFeet, double fobTonnes,
                         const char* wind, int32_t tasKnots, int32_t sat, int32_t course, int32_t distance);
  void WriteBuffer();
  const char* EntryText(const McduEntryField& field) const;

  CWayPoint wayPointCopy_;
  std::string printError_;
  std::string reportLine_;
  char lineBuffer_[200] = {};
  int32_t reportCount_ = 0;
  int32_t printSelection_ = kSelectNone;
  bool armed_ = true;
  char emptyValue_[20] = "---";
  char numberText_[32] = {};
  char numberText2_[32] = {};
  SettingsFileClass reportFile_;
  Printer printer_;
};
