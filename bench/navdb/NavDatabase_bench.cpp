// Load time of each navigation table from a generated file of the table's
// full size and from the bundled file, against a plain line-by-line read of
// the same file in the same run ("ratio": load time / line read time) and a
// read of the whole file in one block ("block_ratio").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "navdb/AirportManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

namespace {

constexpr int kFixes = 290000;
constexpr int kAirports = 20000;
constexpr int kStationsPerFile = 7500;
constexpr int kRunways = 40000;
constexpr int kAirwayLines = 20000;

std::string Directory() {
  static const std::string directory = [] {
    const auto path = std::filesystem::temp_directory_path() / "pelmora_navdb_bench";
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return directory;
}

std::string Letters(int n, int width) {
  std::string text(static_cast<size_t>(width), 'A');
  for (int i = width - 1; i >= 0; --i, n /= 26) text[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
  return text;
}

// Spreads i of count over a latitude range, north first.
double Latitude(int i, int count) { return 70.0 - 140.0 * i / count; }
double Longitude(int i) { return -179.0 + (i * 37 % 35800) / 100.0; }

std::string Write(const char* name, int count, const std::function<std::string(int)>& line) {
  const std::string path = Directory() + "/" + name;
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path);
  out << "generated for the benchmark\n";
  for (int i = 0; i < count; ++i) out << line(i) << '\n';
  return path;
}

char buffer[256];
std::string Format(const char* format, auto... values) {
  std::snprintf(buffer, sizeof(buffer), format, values...);
  return buffer;
}

std::string FixFile() {
  return Write("pssfix.dat", kFixes, [](int i) {
    return Format("%s|%.6f|%.6f", Letters(i, 5).c_str(), Latitude(i, kFixes), Longitude(i));
  });
}
std::string AirportFile() {
  return Write("PSSAPT.dat", kAirports, [](int i) {
    return Format("%s %.6f %.6f %d ;Airport number %d", Letters(i, 4).c_str(), Latitude(i, kAirports), Longitude(i),
                  i % 9000, i);
  });
}
std::string StationLine(int i, const char* kind) {
  return Format("%s %.6f %.6f %.2f ;Station %s %d", Letters(i, 3).c_str(), Latitude(i * 7919 % kStationsPerFile,
                kStationsPerFile), Longitude(i), 108.0 + (i % 200) * 0.05, kind, i);
}
std::string StationDirectory() {
  Write("pssvor.dat", kStationsPerFile, [](int i) { return StationLine(i, "VOR"); });
  Write("pssndb.dat", kStationsPerFile, [](int i) { return StationLine(i + 1, "NDB"); });
  return Directory();
}
std::string RunwayFile() {
  return Write("pssrwy.dat", kRunways, [](int i) {
    return Format("%s,%02d%c,I%s,%d,%.2f,%.2f,%.6f,%.6f,%.1f", Letters(i / 4, 4).c_str(), i % 36 + 1, "LRC "[i % 4],
                  Letters(i, 3).c_str(), 1500 + i % 2500, 108.1 + (i % 40) * 0.05, (i % 36) * 10.0,
                  Latitude(i, kRunways), Longitude(i), (i % 500) * 1.0);
  });
}
std::string AirwayFile() {
  return Write("pssawy.dat", kAirwayLines, [](int i) {
    return Format("EUR,U%s,%d,%s,%.6f,%.6f,100,460,2,h", Letters(i / 20, 3).c_str(), i % 20 + 1,
                  Letters(i, 5).c_str(), Latitude(i, kAirwayLines), Longitude(i));
  });
}

// The bundled files the simulator ships, read in place.
std::string Bundled(const char* name) { return std::string(PELMORA_SOURCE_DIR) + "/data/navdb/" + name; }

// The whole file in one read, for the second ratio.
double BlockReadSeconds(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  static std::vector<char> data(1 << 24);
  size_t total = 0;
  while (file != nullptr) {
    const size_t n = std::fread(data.data(), 1, data.size(), file);
    if (n == 0) break;
    total += static_cast<unsigned char>(data[n - 1]);
  }
  if (file != nullptr) std::fclose(file);
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PlainReadSeconds(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  std::FILE* file = std::fopen(path.c_str(), "r");
  char line[1024];
  size_t total = 0;
  while (file != nullptr && std::fgets(line, sizeof(line), file) != nullptr) total += line[0];
  if (file != nullptr) std::fclose(file);
  benchmark::DoNotOptimize(total);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `load` per iteration; the plain read of the same files is timed
// alongside, so both see the same machine. The counters are totals over all
// iterations.
void Measure(benchmark::State& state, const std::vector<std::string>& paths, const std::function<void()>& reset,
             const std::function<bool()>& load) {
  double plain = 0.0;
  double block = 0.0;
  double loaded = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    reset();
    for (const std::string& path : paths) plain += PlainReadSeconds(path);
    for (const std::string& path : paths) block += BlockReadSeconds(path);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (!load()) state.SkipWithError("load failed");
    loaded += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain / n * 1000.0;
  state.counters["load_ms"] = loaded / n * 1000.0;
  state.counters["ratio"] = loaded / plain;
  state.counters["block_ratio"] = loaded / block;
}

// Each table twice: from a generated file of the table's full size, and
// from the bundled file.
void FixTable(benchmark::State& state, const std::string& path) {
  CFixManager manager;
  int expected = -1;
  Measure(state, {path}, [] { CFixManager::ClearFixTable(); },
          [&] {
            const bool read = manager.ReadFixDataBase(path.c_str());
            if (expected < 0) expected = CFixManager::GetNumFixes();
            return read && CFixManager::GetNumFixes() == expected && expected > 0;
          });
}
void BM_FixTable(benchmark::State& state) { FixTable(state, FixFile()); }
void BM_FixTableBundled(benchmark::State& state) { FixTable(state, Bundled("pssfix.dat")); }

void AirportTable(benchmark::State& state, const std::string& path) {
  CAirportManager manager;
  int expected = -1;
  Measure(state, {path}, [] { CAirportManager::ClearAirportTable(); },
          [&] {
            const bool read = manager.ReadDataBase(path.c_str());
            if (expected < 0) expected = CAirportManager::GetNumAirports();
            return read && CAirportManager::GetNumAirports() == expected && expected > 0;
          });
}
void BM_AirportTable(benchmark::State& state) { AirportTable(state, AirportFile()); }
void BM_AirportTableBundled(benchmark::State& state) { AirportTable(state, Bundled("PSSAPT.dat")); }

// Both station files against a plain read of both; every load starts from a
// new manager, as the program's does.
void StationTable(benchmark::State& state, const std::string& directory) {
  std::optional<CNavAidManager> manager;
  int expected = -1;
  Measure(state, {directory + "/pssvor.dat", directory + "/pssndb.dat"},
          [&] {
            CNavAidManager::ResetTable();
            manager.emplace();
          },
          [&] {
            const bool read = manager->ReadDataBase(directory.c_str());
            if (expected < 0) expected = CNavAidManager::GetStationCount();
            return read && CNavAidManager::GetStationCount() == expected && expected > 0;
          });
}
void BM_StationTable(benchmark::State& state) { StationTable(state, StationDirectory()); }
void BM_StationTableBundled(benchmark::State& state) {
  StationTable(state, std::string(PELMORA_SOURCE_DIR) + "/data/navdb");
}

void RunwayTable(benchmark::State& state, const std::string& path) {
  CRunwayManager manager;
  int expected = -1;
  Measure(state, {path}, [] { CRunwayManager::ClearRunwayTable(); },
          [&] {
            const bool read = manager.ReadDataBase(path.c_str());
            if (expected < 0) expected = CRunwayManager::GetNumRunways();
            return read && CRunwayManager::GetNumRunways() == expected && expected > 0;
          });
}
void BM_RunwayTable(benchmark::State& state) { RunwayTable(state, RunwayFile()); }
void BM_RunwayTableBundled(benchmark::State& state) { RunwayTable(state, Bundled("pssrwy.dat")); }

// An airway look-up reads the file until it finds the airway: the last one
// reads all of it.
void AirwayLookUp(benchmark::State& state, AirwayRequest request) {
  AirwaysManager manager;
  Measure(state, {request.path}, [] {}, [&] { return manager.FindAirway(request); });
}
void BM_AirwayLookUp(benchmark::State& state) {
  AirwayRequest request;
  request.path = AirwayFile();
  request.airway = "U" + Letters(kAirwayLines / 20 - 1, 3);
  request.entryFix = Letters(kAirwayLines - 20, 5);
  request.exitFix = Letters(kAirwayLines - 1, 5);
  AirwayLookUp(state, request);
}
// The bundled file's last airway, from its first fix to its last.
void BM_AirwayLookUpBundled(benchmark::State& state) {
  AirwayRequest request;
  request.path = Bundled("pssawy.dat");
  std::ifstream in(request.path);
  std::string line, last, first;
  while (std::getline(in, line)) last = line;
  const auto field = [](const std::string& text, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) start = text.find(',', start) + 1;
    return text.substr(start, text.find(',', start) - start);
  };
  request.airway = field(last, 1);
  request.exitFix = field(last, 3);
  std::ifstream again(request.path);
  while (std::getline(again, line)) {
    if (field(line, 1) == request.airway && field(line, 2) == "1") first = line;
  }
  request.entryFix = field(first, 3);
  AirwayLookUp(state, request);
}

// The machine is shared: several repetitions, reported by their median.
#define NAVDB_BENCHMARK(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)
NAVDB_BENCHMARK(BM_FixTable);
NAVDB_BENCHMARK(BM_FixTableBundled);
NAVDB_BENCHMARK(BM_AirportTable);
NAVDB_BENCHMARK(BM_AirportTableBundled);
NAVDB_BENCHMARK(BM_StationTable);
NAVDB_BENCHMARK(BM_StationTableBundled);
NAVDB_BENCHMARK(BM_RunwayTable);
NAVDB_BENCHMARK(BM_RunwayTableBundled);
NAVDB_BENCHMARK(BM_AirwayLookUp);
NAVDB_BENCHMARK(BM_AirwayLookUpBundled);

}  // namespace

BENCHMARK_MAIN();
