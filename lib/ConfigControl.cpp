/*
 * Writes a configuration report, a text table with one row for each ident string handed in.
 * Opening the report prints the title and column heads; ConfigControlRevisionString then splits an
 * ident at its blanks and prints the pieces as a row. All functions share one static state, so a
 * process has one report at a time. Idents that arrive while no report is open get no row, so the
 * report has to be opened before modules register.
 */
#include "lib/ConfigControl.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lib/FilePaths.h"

namespace {
struct ReportState {
  std::FILE* file = nullptr;
  bool open = false;
  std::string component;
  std::string partNumber;
  // The file name from the last ident, as opposed to file above, which is the report being
  // written.
  std::string file_;
  std::string revision;
};

ReportState& Report() {
  // Built at the first call, so it is ready even for code that runs during static initialisation.
  static ReportState state;
  return state;
}

constexpr const char* kRuler = "===============================================";

void WriteRuler(std::FILE* file) { std::fprintf(file, "%s%s\n", kRuler, kRuler); }

std::string Bounded(std::string_view text, size_t limit) {
  return std::string(text.substr(0, std::min(text.size(), limit)));
}

// The pieces are views into the given text, which must outlive them. Runs of blanks count as one
// separator and give no empty pieces; tabs do not separate.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) fields.push_back(text.substr(start, pos - start));
  }
  return fields;
}

std::string DeriveFileRevision() {
  const std::string_view ident = kGenericSimHeaderIdent;
  constexpr std::string_view code = "OV1010";
  const auto pos = ident.find(code);
  // Without the code in the ident, the code itself is the answer; otherwise it is what follows, so
  // "x OV1010_A" would give "_A".
  if (pos == std::string_view::npos) return std::string(code);
  return std::string(ident.substr(pos + code.size()));
}

std::string DeriveRevision() {
  const std::string_view ident = kGenericSimHeaderIdent;
  const auto pos = ident.find("$Re");
  if (pos == std::string_view::npos) return "$Re";
  return std::string(ident.substr(pos));
}
}  // namespace

bool ConfigControlOpenReport(const char* path) {
  ReportState& report = Report();
  // An earlier report is closed first, so its handle is not lost; it stays closed even if the new
  // file cannot be opened.
  ConfigControlCloseReport();
  // A composed path separates its directories with backslashes.
  const std::string bounded = FileSystemPath(Bounded(path ? path : "", 1023));
  std::FILE* file = std::fopen(bounded.c_str(), "w");
  if (!file) return false;
  std::fprintf(file, "%sOrvanta Solutions Ltd. Configuration Control[OV0103] Version %s  Report: \n\n",
               "               ", "2.3");
  WriteRuler(file);
  // The column widths match those in ConfigControlWriteRevisionRow; change both together.
  std::fprintf(file, " %20s | %22s |%30s | %10s |\n", "Product Name", "Orvanta Solutions P/N",
               "Component name", "Version");
  WriteRuler(file);
  std::fflush(file);
  report.file = file;
  report.open = true;
  return true;
}

void ConfigControlCloseReport() {
  ReportState& report = Report();
  report.open = false;
  // The pointer is cleared after closing, so a second call does nothing more.
  if (report.file) {
    std::fclose(report.file);
    report.file = nullptr;
  }
}

bool ConfigControlIsReportOpen() { return Report().open; }

// Returns 1 when a row was written and 0 when no report is open. The texts go straight to fprintf
// and must not be null.
int ConfigControlWriteRevisionRow(const char* component, const char* partNumber, const char* file,
                                  const char* revision) {
  ReportState& report = Report();
  if (!report.open || !report.file) return 0;
  std::fprintf(report.file, " %20s | %22s |%30s | %10s | \n", component, partNumber, file, revision);
  // Flushed row by row, so the rows so far reach the file even if the program ends abruptly.
  std::fflush(report.file);
  return 1;
}

int ConfigControlRevisionString(const char* ident) {
  ReportState& report = Report();
  // The fields below are views into this copy, so it has to live until they have been stored.
  const std::string work = Bounded(ident ? ident : "", 511);
  const auto fields = SplitAtBlanks(work);
  if (fields.size() == 1) {
    if (report.open && report.file) {
      std::fprintf(report.file, "Unrecongnisable Configuration string \n");
      std::fflush(report.file);
    }
    return 0;
  }
  // An index past the end gives an empty text, so a short ident leaves its last columns blank.
  auto field = [&fields](size_t index) {
    return index < fields.size() ? fields[index] : std::string_view();
  };
  report.component = Bounded(field(1), 99);
  report.partNumber = Bounded(field(2), 31);
  report.file_ = Bounded(field(3), 1023);
  const bool hasRevisionKeyword = work.find("$Revision") != std::string::npos;
  // The keyword takes a place of its own: in "@(#) Sim P1 sim.h $Revision: 1.4 $" the number is
  // field 5, and in "@(#) Sim P1 sim.h 1.4" it is field 4.
  report.revision = std::string(field(hasRevisionKeyword ? 5 : 4));
  return ConfigControlWriteRevisionRow(report.component.c_str(), report.partNumber.c_str(),
                                       report.file_.c_str(), report.revision.c_str());
}

int ConfigControlBeginComponent(const char*) { return 0; }
int ConfigControlEndComponent() { return 0; }
int ConfigControlComponentString(const char*) { return 0; }

const char* GetGenericSimFileRevision() {
  // Worked out once and kept for the life of the program, so the returned pointer stays valid.
  static const std::string text = DeriveFileRevision();
  return text.c_str();
}

const char* GetGenericSimRevision() {
  static const std::string text = DeriveRevision();
  return text.c_str();
}

void ConfigControlRegisterModule(bool& registered, const char* displayName,
                                 std::initializer_list<const char*> idents) {
  // The flag belongs to the caller, one for each module, and keeps repeated calls from writing the
  // same rows again. It is set even when no report was open.
  if (registered) return;
  if (displayName) ConfigControlBeginComponent(displayName);
  for (const char* ident : idents) ConfigControlRevisionString(ident);
  if (displayName) ConfigControlEndComponent();
  registered = true;
}
