#pragma once
// DUPLICATE NAMES: the sub-page a page hands its keys to while a typed name
// matches several database points. It shows up to six candidates with their
// position, frequency and, when the owner gave a reference position, their
// distance from it, and answers the database id chosen with 1L-5L, -2 for
// 6L (cancel) or -1 while nothing is chosen.
#include <array>
#include <cstdint>

#include "mcdu/CMcduBasePage.h"
#include "navdb/NavAidManager.h"

class CChooseNavAidPage : public CMcduBasePage {
 public:
  static constexpr int kCandidates = 50;
  static constexpr int kRowsShown = 6;
  static constexpr int32_t kNothingChosen = -1;
  static constexpr int32_t kCancelled = -2;
  static constexpr double kNotReadLatitude = -99.0;
  using CandidateIds = std::array<int, kCandidates>;

  CChooseNavAidPage();

  // A latitude of -90 or below makes the position invalid (no distances).
  // Either way the next Update builds the list afresh.
  void SetReferencePosition(double latitude, double longitude);
  // Builds the list when needed, scrolls, draws the whole screen and reads
  // the key: the chosen id, kNothingChosen or kCancelled.
  int32_t Update(int32_t key, WayPointManager* wayPoints, const CandidateIds& ids);
  void ShowData() override;

  bool IsReferenceValid() const { return referenceValid_; }
  int32_t GetTopIndex() const { return topIndex_; }
  // The index of the last candidate, -1 for an empty list.
  int32_t GetLastIndex() const { return lastIndex_; }

 private:
  struct Candidate {
    NavAidRecord Item;
    double Distance;  // m from the reference position
  };

  void BuildList(const CandidateIds& ids);
  void Scroll(int32_t key);
  bool IsShown(int32_t index) const;
  void ShowCandidate(int32_t row, const Candidate& candidate);
  void ShowDistance(int32_t row, const Candidate& candidate);
  int32_t ReadKey(int32_t key);

  bool referenceValid_ = false;
  double referenceLatitude_ = 45.0;
  double referenceLongitude_ = 0.0;
  bool listBuilt_ = false;
  std::array<Candidate, kCandidates> candidates_{};
  std::array<int32_t, kCandidates> candidateIds_{};
  int32_t selectedRow_ = -1;
  int32_t topIndex_ = 0;
  int32_t lastIndex_ = -1;
  std::array<int32_t, kCandidates> rowIds_{};
  bool keyReleased_ = true;
};
