#pragma once
// RADIO NAV (23): the two VORs and two ADFs tuned by station ident, the VOR
// courses, and the ILS tuned by ident, ident and frequency, or frequency
// alone (a frequency no runway in range uses is handed to the receivers raw),
// with its course. Everything tuned lives in the active plan's radio block;
// pilot tuning shows large, auto-tuning small. An ident of several stations
// of the wanted kind hands the screen to the DUPLICATE NAMES chooser.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "mcdu/pages/fplan/CChooseNavAidPage.h"

struct RunwayRecord;

class CRadNavPage : public CMcduBasePage {
 public:
  static constexpr int kCandidates = CChooseNavAidPage::kCandidates;
  static constexpr int32_t kVor1 = 0;
  static constexpr int32_t kVor2 = 1;
  static constexpr int32_t kAdf1 = 4;
  static constexpr int32_t kAdf2 = 5;
  static constexpr int32_t kNoReceiver = 6;
  static constexpr double kMinIlsFrequency = 100.0;  // MHz, inclusive
  static constexpr double kMaxIlsFrequency = 114.0;
  static constexpr double kFrequencyTolerance = 0.01;

  CRadNavPage();

  int32_t Update(int32_t key, const char* scratchpad, int32_t currentPage);
  void ShowData() override;
  // 0 departure, 1 arrival, 2 both: a pilot ILS keeps its tuning, any other
  // is cleared; the runway references are cleared either way.
  void ClearIls(int32_t which);
  // 0 left, 1 right, 2 both: the pilot tuning of that side's VOR and ADF.
  void ClearTuning(int32_t which);

  bool IsChoosing() const { return choosing_; }
  int32_t GetPendingField() const { return pendingField_; }
  double GetLastIlsBearing() const { return lastIlsBearing_; }

 private:
  bool HandleKey(int32_t key);
  bool TuneStation(int32_t field, int32_t kind, int32_t receiver);
  bool FindNavAids(int32_t kind, int32_t receiver, const char* text);
  void SetVor(int32_t receiver, int32_t id);
  void SetAdf(int32_t receiver, int32_t id);
  void SetReceiver(ReceiverTuning& receiver, int32_t id);
  void EnterVorCourse(int32_t receiver);
  void EnterIlsCourse();
  void EnterIls(const char* text);
  bool TuneIlsByIdentAndFrequency(const char* text);
  bool TuneIlsByFrequency(const char* text);
  bool TuneIlsByIdent(const char* ident, const char* airport);
  bool ReadIlsFrequency(const char* text, double* frequency);
  void TuneFromRunway(int32_t index, const RunwayRecord& runway, double frequency, const char* ident);
  void CheckRunway(int32_t expected);
  void ClearRawFrequency();
  void ShowReceiverPair(int32_t row, const ReceiverTuning& left, const ReceiverTuning& right, uint8_t slashColour);
  void ShowCourses();
  void ShowIls();

  CChooseNavAidPage chooser_;
  bool chooserReady_ = false;
  bool choosing_ = false;
  int32_t chooserResult_ = CChooseNavAidPage::kNothingChosen;
  int32_t pendingField_ = kNoReceiver;
  int32_t selectedNavaid_ = -1;
  CChooseNavAidPage::CandidateIds candidates_{};
  bool previousKeyNone_ = true;
  double lastIlsBearing_ = 0.0;
};
