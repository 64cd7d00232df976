/*
 * Works as one pass per Update call: the stored tuning is drawn, the scratchpad taken over, and
 * then a newly pressed line key handled, so an entry appears on the pass after its key. A VOR or
 * ADF ident goes through FindNavAids; a single match is stored at once by SetReceiver, while
 * several set choosing_ and hand the following passes to the chooser until it gives a result,
 * stored by the same route. ILS entries split by form into three lookups, which end in
 * TuneFromRunway, a raw frequency or a message; CheckRunway then compares the ILS with the runway
 * of the flight phase.
 */
#include "mcdu/pages/perf/CRadNavPage.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "lib/NavGeo.h"
#include "lib/OV_P_0001_02_genericSim.h"
#include "lib/TextFunctions.h"
#include "mcdu/McduLineBuilder.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"
#include "navdb/WayPointManager.h"

namespace {

const char* const kSourceIdent = "%Z% McduRadNav CRadNavPage $Revision: 1.1 $ ";
const char* const kHeaderIdent = "%Z% McduRadNav CRadNavPage.h $Revision: 1.1 $ ";
// Capacities of the runway lookups. Many airports reuse the same ILS frequency, so that list is
// the longer one and is narrowed by range afterwards.
constexpr int kRunwaysByIdent = 20;
constexpr int kRunwaysByFrequency = 100;
constexpr int32_t kNormalColour = 0;
constexpr int32_t kAlertColour = 1;

// These row numbers count caption and data lines together: data row r of the Show methods belongs
// to caption 2r, so the ADF caption at 8 goes with row 4. Moving a caption means moving its row in
// ShowData too.
const McduPageText& PageText() {
  static const McduPageText text = McduPageTextOf({
      {0, "VOR1/FREQ      FREQ/VOR2"},
      {2, "CRS                  CRS"},
      {4, "ILS FREQ"},
      {6, "CRS"},
      {8, "ADF1/FREQ      FREQ/ADF2"},
  });
  return text;
}

// The old contents are zeroed and at most N - 1 characters copied, so the field stays terminated
// and a short ident keeps no tail of a longer one.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

// A record field may use all N characters with no zero behind them, and printing or comparing it
// directly would run past its end. The copy has one more, zeroed place.
template <size_t N>
std::array<char, N + 1> TextOf(const char (&field)[N]) {
  std::array<char, N + 1> text{};
  std::memcpy(text.data(), field, strnlen(field, N));
  return text;
}

}  // namespace

// SetReceiver accepts ids from 0 up, so a zeroed list would name a station; -1 stands for none.
CRadNavPage::CRadNavPage() : CMcduBasePage(kSourceIdent, kHeaderIdent) { candidates_.fill(-1); }

int32_t CRadNavPage::Update(int32_t key, const char* scratchpad, int32_t currentPage) {
  if (data_ == nullptr) return currentPage;
  if (!chooserReady_) chooserReady_ = chooser_.Initialise(shared_, side_, data_, wayPointManager_);
  // While the chooser is open it gets the key and the normal page is not drawn. The pass that
  // yields a result also ends here, and the result is applied on the next call.
  if (choosing_ && chooserResult_ == CChooseNavAidPage::kNothingChosen) {
    chooserResult_ = chooser_.Update(key, wayPointManager_, candidates_);
    // Recorded here as well, so that a key still held down when the chooser closes does not count
    // as a new press on this page.
    previousKeyNone_ = key == 0;
    return currentPage;
  }
  if (choosing_) {
    // A cancelled choice (-2) names no station, so nothing is tuned.
    selectedNavaid_ = chooserResult_;
    // kVor1 and kVor2 are 0 and 1, so the field number doubles as the receiver index. The ADF
    // fields are 4 and 5 and need the index spelled out.
    if (pendingField_ == kVor1 || pendingField_ == kVor2) {
      SetVor(pendingField_, selectedNavaid_);
    } else if (pendingField_ >= 2 && pendingField_ <= kAdf1) {
      SetAdf(0, selectedNavaid_);
    } else if (pendingField_ == kAdf2) {
      SetAdf(1, selectedNavaid_);
    }
    // Both are reset together: an old result left in place would be applied to the next ambiguous
    // ident without asking.
    choosing_ = false;
    chooserResult_ = CChooseNavAidPage::kNothingChosen;
  }
  // Refreshed before keys are handled, so the chooser has the present position when a choice opens
  // in this pass.
  chooser_.SetReferencePosition(data_->Input.Latitude, data_->Input.Longitude);
  SendText(McduTitleOf("RADIO NAV", MCDU_WHITE));
  SendPageText(PageText(), MCDU_WHITE);
  ShowData();
  UpdateSharedData();
  SetScratchpad(scratchpad);
  // A key acts only if the previous pass had none, so holding it down enters the value once. The
  // scratchpad must already be taken over, because HandleKey reads scratchpad_.
  if (previousKeyNone_) choosing_ = HandleKey(key);
  previousKeyNone_ = key == 0;
  return currentPage;
}

// ---- Keys ----

bool CRadNavPage::HandleKey(int32_t key) {
  // The result becomes choosing_, so true means that an ident is ambiguous and the chooser has to
  // open. Course and ILS entries are settled on the spot and return false.
  if (!scratchpad_.HasEntry) return false;
  switch (key) {
    case LSK_L01: return TuneStation(kVor1, CNavAidManager::kVor, 0);
    case LSK_R01: return TuneStation(kVor2, CNavAidManager::kVor, 1);
    case LSK_L05: return TuneStation(kAdf1, CNavAidManager::kNdb, 0);
    case LSK_R05: return TuneStation(kAdf2, CNavAidManager::kNdb, 1);
    case LSK_L02: EnterVorCourse(0); return false;
    case LSK_R02: EnterVorCourse(1); return false;
    case LSK_L03: EnterIls(scratchpad_.Text); return false;
    case LSK_L04: EnterIlsCourse(); return false;
    default: return false;
  }
}

// With several matches the field is remembered, and Update finishes the tuning after the choice.
// Otherwise the first candidate is tuned; when it is -1, after a clear or a search without a
// match, SetReceiver leaves the receiver as it is.
bool CRadNavPage::TuneStation(int32_t field, int32_t kind, int32_t receiver) {
  if (FindNavAids(kind, receiver, scratchpad_.Text)) {
    pendingField_ = field;
    return true;
  }
  selectedNavaid_ = candidates_[0];
  if (kind == CNavAidManager::kVor) {
    SetVor(receiver, selectedNavaid_);
  } else {
    SetAdf(receiver, selectedNavaid_);
  }
  return false;
}

// Returns true only for two or more stations of the wanted kind. If two VORs and one NDB share an
// ident, a VOR entry gives true, while an ADF entry gives false with the NDB as first candidate.
bool CRadNavPage::FindNavAids(int32_t kind, int32_t receiver, const char* text) {
  if (IsEmpty(text) || wayPointManager_ == nullptr) return false;
  if (IsClrText(text)) {
    // The ident and frequency stay stored but are no longer shown.
    ReceiverTuning& tuning = kind == CNavAidManager::kVor ? data_->Vor[receiver] : data_->Adf[receiver];
    tuning.Tuned = false;
    tuning.Manual = false;
    // Keeps the SetVor or SetAdf call that follows in TuneStation from tuning the receiver again.
    candidates_[0] = -1;
    return false;
  }
  // Emptied before the database check, so a failed check cannot leave a station from an earlier
  // search to be tuned.
  candidates_.fill(-1);
  if (!CheckInDataBase(scratchpad_)) return false;
  std::array<int, kCandidates> found{};
  found.fill(-1);
  wayPointManager_->CountWayPoints(text, found.data(), kCandidates);
  int count = 0;
  // The manager writes at most kCandidates ids and nothing after them.
  for (int i = 0; i < kCandidates && found[static_cast<size_t>(i)] >= 0; ++i) {
    NavAidRecord record{};
    if (wayPointManager_->GetWayPoint(found[static_cast<size_t>(i)], &record) && record.kind == kind) {
      // Matches are packed to the front, which is why TuneStation can take a single one from index
      // 0.
      candidates_[static_cast<size_t>(count++)] = found[static_cast<size_t>(i)];
    }
  }
  return count > 1;
}

// Stores a station as pilot tuning. A negative id, or one the manager cannot read, leaves the
// previous tuning untouched.
void CRadNavPage::SetReceiver(ReceiverTuning& receiver, int32_t id) {
  NavAidRecord record{};
  if (wayPointManager_ == nullptr || id < 0 || !wayPointManager_->GetWayPoint(id, &record)) return;
  CopyField(receiver.Ident, record.ident);
  // Record frequencies are in hundredths: 11350 becomes 113.50.
  receiver.Frequency = record.frequency / 100.0;
  receiver.Manual = true;
  receiver.Tuned = true;
  receiver.StationNumber = id;
}

void CRadNavPage::SetVor(int32_t receiver, int32_t id) {
  if (receiver == 0 || receiver == 1) SetReceiver(data_->Vor[receiver], id);
}

void CRadNavPage::SetAdf(int32_t receiver, int32_t id) {
  if (receiver == 0 || receiver == 1) SetReceiver(data_->Adf[receiver], id);
}

void CRadNavPage::EnterVorCourse(int32_t receiver) {
  if (!GetEntryInteger(scratchpad_)) return;
  // A number outside 1 to 359 leaves the stored course as it was.
  if (scratchpad_.Integer >= 1 && scratchpad_.Integer <= 359)
    data_->Vor[receiver].Course = static_cast<int16_t>(scratchpad_.Integer);
}

void CRadNavPage::EnterIlsCourse() {
  if (!GetEntryInteger(scratchpad_)) return;
  if (scratchpad_.Integer >= 1 && scratchpad_.Integer <= 359) data_->ILS_CRS = static_cast<int16_t>(scratchpad_.Integer);
}

// ---- ILS ----

void CRadNavPage::ClearRawFrequency() {
  if (shared_ == nullptr) return;
  shared_->IlsRawFrequency = 0.0;
  shared_->IlsRawFrequencyValid = 0;
}

void CRadNavPage::EnterIls(const char* text) {
  const int32_t phase = data_->Input.FmgsPhase;
  // In these phases the departure runway and origin are used; in the others, the landing runway
  // and destination.
  const bool departure = phase == FMS_POF_UNDETERMINED || phase == FMS_POF_PREFLIGHT || phase == FMS_POF_TAKEOFF ||
                         phase == FMS_POF_DONE;
  const int32_t expected = departure ? data_->ILS_T_IND : data_->ILS_L_IND;
  const auto airport = TextOf(departure ? data_->ORIG : data_->DEST);
  if (IsClrText(text) && data_->ILS_SET) {
    data_->ILS_SET = false;
    data_->ILS_MAN = false;
    data_->ILS_FREQ = 0.0;
    data_->ILS_M_IND = -1;
    std::memset(data_->ILS_ID, 0, sizeof(data_->ILS_ID));
    ClearRawFrequency();
    return;
  }
  bool accepted = false;
  if (HasOneSlash(text)) {
    const char* slash = std::strchr(text, '/');
    // IABC/109.30 is looked up by both parts and /109.30 by frequency alone; a lone slash is
    // refused.
    if (slash != text) {
      accepted = TuneIlsByIdentAndFrequency(text);
    } else if (slash[1] != '\0') {
      accepted = TuneIlsByFrequency(slash + 1);
    }
  } else {
    accepted = TuneIlsByIdent(text, airport.data());
  }
  // Accepted means that the entry was readable, not that an ILS was tuned. The lookups report an
  // unknown or distant ILS with their own message and still return true.
  if (!accepted) {
    SetColorMessage("FORMAT ERROR", kNormalColour);
    return;
  }
  CheckRunway(expected);
}

void CRadNavPage::CheckRunway(int32_t expected) {
  // An index below 1 means there is no runway to compare with; ClearIls stores -1.
  if (expected < 1 || runwayManager_ == nullptr) return;
  // A pilot ILS with no database runway can be compared by frequency only: 109.50 against a
  // planned 109.30 is 0.20 apart, more than the 0.01 allowed, and raises the message. With a
  // runway known, the indices are compared.
  if (data_->ILS_M_IND == -1 && data_->ILS_MAN) {
    if (std::fabs(runwayManager_->GetIlsFrequency(expected) - data_->ILS_FREQ) > kFrequencyTolerance)
      SetColorMessage("RWY-ILS MISMATCH", kAlertColour);
  } else if (data_->ILS_M_IND != -1 && data_->ILS_M_IND != expected) {
    SetColorMessage("RWY-ILS MISMATCH", kAlertColour);
  }
}

bool CRadNavPage::ReadIlsFrequency(const char* text, double* frequency) {
  double value = 0.0;
  if (!GetDecimal(text, &value)) return false;
  // Both limits are themselves allowed. The output is written on success only, so callers must
  // check the result first.
  if (value < kMinIlsFrequency || value > kMaxIlsFrequency) return false;
  *frequency = value;
  return true;
}

bool CRadNavPage::TuneIlsByIdentAndFrequency(const char* text) {
  char ident[kMcduTextSize] = {};
  const char* slash = std::strchr(text, '/');
  // The text must contain a slash, which EnterIls has checked. A long ident is cut so that the
  // last zero of the buffer remains as terminator.
  std::memcpy(ident, text, static_cast<size_t>(slash - text) < sizeof(ident) - 1 ? static_cast<size_t>(slash - text)
                                                                                     : sizeof(ident) - 1);
  const char* frequencyText = slash + 1;
  double frequency = 0.0;
  if (!ReadIlsFrequency(frequencyText, &frequency) || runwayManager_ == nullptr) return false;
  std::array<int, kRunwaysByIdent> runways{};
  const int count = runwayManager_->GetRunwaysByIls(ident, runways.data(), kRunwaysByIdent);
  char message[64];
  if (count <= 0) {
    std::snprintf(message, sizeof(message), "%s %s NOT IN DBASE", ident, frequencyText);
    message[23] = '\0';
    SetColorMessage(message, kNormalColour);
    return true;
  }
  // The count is also held against the array size, so a larger total could not lead to reading
  // past the end.
  for (int i = 0; i < count && i < kRunwaysByIdent; ++i) {
    RunwayRecord runway{};
    // Typed and stored frequencies are floating-point values, so they match within a tolerance.
    // Distance plays no part here, unlike in the other two lookups.
    if (runwayManager_->GetRunway(runways[static_cast<size_t>(i)], &runway) &&
        std::fabs(runway.ilsFrequency - frequency) < kFrequencyTolerance) {
      const auto runwayIdent = TextOf(runway.ilsIdent);
      TuneFromRunway(runways[static_cast<size_t>(i)], runway, frequency, runwayIdent.data());
      return true;
    }
  }
  // The ident is known, but no runway read for it has this frequency; the present tuning stays.
  std::snprintf(message, sizeof(message), "DBASE ERROR %s %s", ident, frequencyText);
  message[kMcduColumns] = '\0';
  SetColorMessage(message, kNormalColour);
  return true;
}

bool CRadNavPage::TuneIlsByFrequency(const char* text) {
  double frequency = 0.0;
  if (!ReadIlsFrequency(text, &frequency) || runwayManager_ == nullptr) return false;
  // Longitude comes before latitude in GeoPosition.
  const GeoPosition present{data_->Input.Longitude, data_->Input.Latitude, 0.0};
  std::array<int, kRunwaysByFrequency> runways{};
  const int count = runwayManager_->GetRunwaysByIlsFrequencyNear(frequency, runways.data(), kRunwaysByFrequency, present);
  for (int i = 0; i < count && i < kRunwaysByFrequency; ++i) {
    RunwayRecord runway{};
    // The first listed runway within range is taken, and its ident is shown although only a
    // frequency was typed.
    if (runwayManager_->GetRunway(runways[static_cast<size_t>(i)], &runway) &&
        runwayManager_->IsWithinIlsRange(runway, present)) {
      const auto runwayIdent = TextOf(runway.ilsIdent);
      TuneFromRunway(runways[static_cast<size_t>(i)], runway, frequency, runwayIdent.data());
      return true;
    }
  }
  // No runway in range uses it: the receivers get the raw frequency.
  if (shared_ != nullptr) {
    shared_->IlsRawFrequency = frequency;
    shared_->IlsRawFrequencyValid = 1;
  }
  data_->ILS_SET = true;
  data_->ILS_MAN = true;
  data_->ILS_FREQ = frequency;
  // Blanks replace the ident of an earlier ILS, which would not belong to this frequency.
  CopyField(data_->ILS_ID, "     ");
  return true;
}

bool CRadNavPage::TuneIlsByIdent(const char* ident, const char* airport) {
  if (ident == nullptr || std::strlen(ident) > 4 || ident[0] != 'I' || runwayManager_ == nullptr) return false;
  std::array<int, kRunwaysByIdent> runways{};
  const int count = runwayManager_->GetRunwaysByIls(ident, runways.data(), kRunwaysByIdent);
  char message[64];
  if (count <= 0) {
    std::snprintf(message, sizeof(message), "%s NOT IN DBASE", ident);
    SetColorMessage(message, kNormalColour);
    return true;
  }
  const GeoPosition present{data_->Input.Longitude, data_->Input.Latitude, 0.0};
  for (int i = 0; i < count && i < kRunwaysByIdent; ++i) {
    RunwayRecord runway{};
    if (!runwayManager_->GetRunway(runways[static_cast<size_t>(i)], &runway)) continue;
    const auto icao = TextOf(runway.icao);
    // A runway of the active airport is accepted at any distance, so the destination ILS can be
    // tuned long before it is in range. Runways elsewhere must be within range.
    if (EqualIgnoringBlanks(icao.data(), airport) || runwayManager_->IsWithinIlsRange(runway, present)) {
      TuneFromRunway(runways[static_cast<size_t>(i)], runway, runway.ilsFrequency, ident);
      return true;
    }
  }
  std::snprintf(message, sizeof(message), "ILS OUT OF RANGE %s %s", ident, airport);
  message[kMcduColumns] = '\0';
  SetColorMessage(message, kNormalColour);
  return true;
}

// The three lookups meet here, so index, course, ident and frequency change together and describe
// the same runway.
void CRadNavPage::TuneFromRunway(int32_t index, const RunwayRecord& runway, double frequency, const char* ident) {
  lastIlsBearing_ = GetMagneticBearing(runway);
  data_->ILS_M_IND = index;
  // Adding 0.5 before the cast rounds to the nearest degree: 87.6 becomes 88, not 87.
  data_->ILS_CRS = static_cast<int16_t>(lastIlsBearing_ + 0.5);
  CopyField(data_->ILS_ID, ident);
  data_->ILS_FREQ = frequency;
  data_->ILS_SET = true;
  data_->ILS_MAN = true;
  // Withdraws a raw frequency from an earlier entry, now that a database runway is tuned.
  ClearRawFrequency();
}

void CRadNavPage::ClearIls(int32_t which) {
  if (data_ == nullptr || which < 0 || which > 2) return;
  if (!data_->ILS_MAN) {
    data_->ILS_SET = false;
    data_->ILS_MAN = false;
    data_->ILS_FREQ = 0.0;
    data_->ILS_M_IND = -1;
    std::memset(data_->ILS_ID, 0, sizeof(data_->ILS_ID));
  }
  // With its reference at -1, CheckRunway raises no mismatch for that end of the flight until a
  // runway is set again.
  if (which == 0 || which == 2) data_->ILS_T_IND = -1;
  if (which == 1 || which == 2) data_->ILS_L_IND = -1;
}

void CRadNavPage::ClearTuning(int32_t which) {
  if (data_ == nullptr || which < 0 || which > 2) return;
  for (int32_t side = 0; side < 2; ++side) {
    if (which != 2 && which != side) continue;
    for (ReceiverTuning* receiver : {&data_->Vor[side], &data_->Adf[side]}) {
      // Auto-tuned receivers are passed over. Ident and frequency remain stored, but with Tuned
      // false the page shows dashes.
      if (!receiver->Manual) continue;
      receiver->Manual = false;
      receiver->Tuned = false;
    }
  }
}

// ---- Display ----

void CRadNavPage::ShowData() {
  ShowReceiverPair(0, data_->Vor[0], data_->Vor[1], MCDU_CYAN);
  ShowCourses();
  ShowIls();
  ShowReceiverPair(4, data_->Adf[0], data_->Adf[1], MCDU_WHITE);
}

// Manual is passed on as the size flag, which makes pilot tuning large; the dashes of an untuned
// receiver are large as well.
void CRadNavPage::ShowReceiverPair(int32_t row, const ReceiverTuning& left, const ReceiverTuning& right,
                                   uint8_t slashColour) {
  char text[32];
  // Left: ident at 0, "/" at 4, frequency at 5.
  if (left.Tuned) {
    const auto ident = TextOf(left.Ident);
    std::snprintf(text, sizeof(text), "%.4s", ident.data());
    SendText(McduLineAt(row, 0, text, MCDU_CYAN, left.Manual));
    std::snprintf(text, sizeof(text), "%5.2f", left.Frequency);
    text[7] = '\0';
    SendText(McduLineAt(row, 5, text, MCDU_CYAN, left.Manual));
  } else {
    SendText(McduLineAt(row, 0, "---", MCDU_CYAN, true));
    SendText(McduLineAt(row, 5, "---.--", MCDU_CYAN, true));
  }
  SendText(McduLineAt(row, 4, "/", slashColour, true));
  // Right: frequency at 13, "/" at 19, ident at 20.
  if (right.Tuned) {
    std::snprintf(text, sizeof(text), "%5.2f", right.Frequency);
    // Six characters from column 13 end right before the slash at 19, so 1750.00 is cut to 1750.0.
    // The left side has room for seven.
    text[6] = '\0';
    SendText(McduLineAt(row, 13, text, MCDU_CYAN, right.Manual));
    const auto ident = TextOf(right.Ident);
    std::snprintf(text, sizeof(text), "%.4s", ident.data());
    SendText(McduLineAt(row, 20, text, MCDU_CYAN, right.Manual));
  } else {
    SendText(McduLineAt(row, 13, "---.--", MCDU_CYAN, true));
    SendText(McduLineAt(row, 20, "---", MCDU_CYAN, true));
  }
  SendText(McduLineAt(row, 19, "/", slashColour, true));
}

void CRadNavPage::ShowCourses() {
  char text[8];
  for (int32_t side = 0; side < 2; ++side) {
    const ReceiverTuning& vor = data_->Vor[side];
    const int32_t column = side == 0 ? 0 : 20;
    if (vor.Tuned) {
      // The remainder limits the text to three digits, the width of the field.
      std::snprintf(text, sizeof(text), "%3d", vor.Course % 1000);
      SendText(McduLineAt(1, column, text, MCDU_CYAN, vor.Manual));
    } else {
      SendText(McduLineAt(1, column, "[ ]", MCDU_CYAN, true));
    }
  }
}

void CRadNavPage::ShowIls() {
  char text[32];
  const bool manual = data_->ILS_MAN;
  if (data_->ILS_SET) {
    const auto ident = TextOf(data_->ILS_ID);
    std::snprintf(text, sizeof(text), "%.4s", ident.data());
    SendText(McduLineAt(2, 0, text, MCDU_CYAN, manual));
    if (data_->ILS_FREQ > 100.0) {
      std::snprintf(text, sizeof(text), "%5.2f", data_->ILS_FREQ);
      text[7] = '\0';
      SendText(McduLineAt(2, 5, text, MCDU_CYAN, manual));
    } else {
      SendText(McduLineAt(2, 5, "---.--", MCDU_CYAN, true));
    }
  } else {
    SendText(McduLineAt(2, 0, "---", MCDU_CYAN, true));
    SendText(McduLineAt(2, 5, "---.--", MCDU_CYAN, true));
  }
  SendText(McduLineAt(2, 4, "/", MCDU_CYAN, true));
  // An ILS without a course shows empty brackets, and a course left over from a cleared ILS stays
  // hidden because ILS_SET is false.
  if (data_->ILS_SET && data_->ILS_CRS >= 1) {
    std::snprintf(text, sizeof(text), "%3d", data_->ILS_CRS % 1000);
    SendText(McduLineAt(3, 0, text, MCDU_CYAN, manual));
  } else {
    SendText(McduLineAt(3, 0, "[ ]", MCDU_CYAN, true));
  }
}
