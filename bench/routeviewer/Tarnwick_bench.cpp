// Tarnwick's scans: "Get All Routes" over 1024 route files (offscreen, every
// row shown as it is added), and the look-ups of one row in the built-in
// airport table.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "routeviewer/CAirportManager.h"
#include "routeviewer/CTarnwickDlg.h"

namespace {

// 1024 routes between airports of the table, in a scratch directory that is
// also the working directory (its ini names them).
std::string MakeRouteDirectory() {
  char pattern[] = "/tmp/tarnwick_bench_XXXXXX";
  const std::string root = mkdtemp(pattern);
  mkdir((root + "/routes").c_str(), 0700);
  const char* airports[] = {"EGLL", "EGCC", "LFPG", "EDDF", "EHAM", "EBBR", "LSZH", "EDDM"};
  for (int i = 0; i < 1024; ++i) {
    const std::string name = std::string(airports[i % 8]) + "_" + airports[(i / 8 + 1 + i % 8) % 8] + "_R" +
                             std::to_string(i) + ".Flp";
    std::ofstream(root + "/routes/" + name) << "x\nVersion=1\nOrigin=EGLL\nDestination=LFPG\n";
  }
  std::ofstream(root + "/Pelmora.ini") << "[DIRECTORY_PATHS]\nCompanyRoutes = " << root
                                       << "/routes\nLogFilePath = " << root << "/log\n";
  return root;
}

void BM_GetAllRoutes1024Files(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::EnsureApplication();
  platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return platform::kMessageBoxOk; });
  const std::string root = MakeRouteDirectory();
  if (chdir(root.c_str()) != 0) state.SkipWithError("no scratch directory");
  CTarnwickDlg dialog;
  dialog.OnInitDialog();
  dialog.GetDialog().Show();
  for (auto _ : state) {
    dialog.OnGetAllRoutes();
    if (dialog.RouteCount() != 1024) state.SkipWithError("not every route was listed");
  }
  dialog.GetDialog().Hide();
  platform::SetMessageBoxHandler(nullptr);
}
BENCHMARK(BM_GetAllRoutes1024Files)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

void BM_OneRowsLookUps(benchmark::State& state) {
  tarnwick::CAirportManager airports;
  tarnwick::AirportRecord origin{}, destination{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(airports.GetAirportByIcao("EGCC", &origin));
    benchmark::DoNotOptimize(airports.FindIndexByIcao("EGCC"));
    benchmark::DoNotOptimize(airports.GetAirportByIcao("LFPG", &destination));
    benchmark::DoNotOptimize(airports.FindIndexByIcao("LFPG"));
  }
}
BENCHMARK(BM_OneRowsLookUps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
