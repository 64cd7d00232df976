#include "feeder/CVostrelDlg.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "feeder/VostrelIcon.h"
#include "lib/ConfigControl.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TcpClient.h"

namespace {

// Recorded RMC sentences the dialog holds until its first transmission.
constexpr const char* kSampleRmc[] = {
    "$GPRMC,091502.120,A,4845.0000,N,01130.0000,E,125.31,358.86,070324,,,A*6A\n",
    "$GPRMC,091502.470,A,4845.0412,N,01130.0820,E,125.40,358.90,070324,,,A*66\n",
    "$GPRMC,091502.820,A,4845.0824,N,01130.1640,E,125.52,358.95,070324,,,A*69\n",
    "$GPRMC,091503.170,A,4845.1236,N,01130.2460,E,125.61,359.01,070324,,,A*63\n",
    "$GPRMC,091503.520,A,4845.1648,N,01130.3280,E,125.70,359.08,070324,,,A*6F\n",
};

// The upper bound first; a value that compares with neither bound (not a
// number) gives the lower one.
double LimitValue(double lower, double value, double upper) {
  if (value >= upper) return upper;
  if (value >= lower) return value;
  return lower;
}

std::string FormatValue(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

std::string LogBar() { return std::string(65, '='); }

}  // namespace

FeederTime CVostrelDlg::SystemTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  FeederTime time;
  gmtime_r(&seconds, &time.utc);
  const auto sinceEpoch = now.time_since_epoch();
  time.milliseconds = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
  if (time.milliseconds < 0) time.milliseconds += 1000;
  return time;
}

CVostrelDlg::CVostrelDlg(const char* shmObjectName, TimeSource timeSource)
    : dialog_("Vostrel", 362, 146),
      shmObjectName_(shmObjectName ? shmObjectName : ""),
      timeSource_(timeSource ? std::move(timeSource) : TimeSource(&CVostrelDlg::SystemTime)) {
  dialog_.AddButton(kIdStartTransmitting, {7, 7, 86, 14}, "Start Transmitting")
      .SetOnClick([this] { OnStartTransmitting(); });
  dialog_.AddButton(kIdStopTransmitting, {7, 26, 86, 14}, "Stop Transmitting")
      .SetOnClick([this] { OnStopTransmitting(); });
  dialog_.AddStaticText(-1, {112, 9, 44, 8}, "Latitude");
  dialog_.AddStaticText(-1, {112, 21, 44, 8}, "Longitude");
  dialog_.AddStaticText(-1, {112, 33, 44, 8}, "Altitude");
  dialog_.AddStaticText(kIdLatitude, {160, 9, 120, 8}, "");
  dialog_.AddStaticText(kIdLongitude, {160, 21, 120, 8}, "");
  dialog_.AddStaticText(kIdAltitude, {160, 33, 120, 8}, "");
  dialog_.AddProgressBar(kIdProgress, {7, 50, 348, 10});
  dialog_.AddStaticText(kIdLastMessage, {7, 68, 335, 34}, "");
  dialog_.AddStaticText(kIdSecondLine, {7, 106, 335, 34}, "");
  dialog_.AddWindowMenuItem("", nullptr);
  dialog_.AddWindowMenuItem(kAboutEntry, [this] { OnAbout(); });
}

CVostrelDlg::~CVostrelDlg() { ReleaseResources(); }

bool CVostrelDlg::InitialiseDialog() {
  dialog_.SetIcon(MakeVostrelIcon());
  record_ = nullptr;
  shm_.reset();
  log_.reset();
  progressValue_ = 0;
  tickCounter_ = 0;
  dialog_.SetCaption(std::string("KELVANE SIMULATION VOSTREL") + " v0.1 [" +
                     GetGenericSimFileRevision() + " ]");
  messageText_.clear();
  if (!AttachSharedMemory()) {
    platform::ShowMessageBox("Couldnt set up shared memory", "CVostrelDlg::InitialiseDialog",
                             platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok,
                             &dialog_);
    return false;
  }
  if (!timer_.Start(kTimerId, kTimerPeriodMilliseconds, [this](int id) { OnTimer(id); })) {
    platform::ShowMessageBox("could not install a timer", "CSorvikDlg::InitialiseDialog",
                             platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok,
                             &dialog_);
  }
  OpenLogFile();
  RefreshTexts();
  for (const char* sample : kSampleRmc) rmcText_ = sample;
  return true;
}

bool CVostrelDlg::AttachSharedMemory() {
  shm_ = shmObjectName_.empty() ? std::make_unique<OV_P_0001_02_Shm>()
                                : std::make_unique<OV_P_0001_02_Shm>(shmObjectName_.c_str());
  record_ = shm_->IsValid() ? shm_->GetRecord() : nullptr;
  return record_ != nullptr;
}

bool CVostrelDlg::OpenLogFile() {
  LogFileClass::ConfigureForProgram(LogProgram::Vostrel);
  log_ = std::make_unique<LogFileClass>(kLogFile);
  if (!log_->IsOpen()) {
    platform::ShowMessageBox(log_->GetErrorText(), "CSorvikDlg::OpenLogFile",
                             platform::MessageBoxIcon::Exclamation, platform::MessageBoxButtons::Ok,
                             &dialog_);
    return false;
  }
  const std::string bar = LogBar();
  log_->WriteLine("");
  log_->WriteLine(bar.c_str());
  log_->WriteLine("\t\t\t\tVostrel Earth Log File ");
  log_->WriteLine(bar.c_str());
  log_->WriteLine("");
  log_->WriteLine(bar.c_str());
  log_->WriteLine("");
  log_->WriteLine(bar.c_str());
  return true;
}

void CVostrelDlg::OnStartTransmitting() { transmitting_ = true; }

void CVostrelDlg::OnStopTransmitting() { transmitting_ = false; }

void CVostrelDlg::OnAbout() {
  platform::ShowAboutBox("About Vostrel", {"Vostrel Version 2.2"}, &dialog_);
}

void CVostrelDlg::OnTimer(int timerId) {
  if (timerId != kTimerId || !transmitting_) return;
  if (tickCounter_ == kTicksPerCycle - 1) {
    ReadPosition();
    BuildSentences();
    messageText_ = std::string(kSenderTag) + ggaText_ + "\n\n";
    SendMessage(messageText_);
    lastMessageText_ = messageText_;
    secondLineText_.clear();
  }
  if (++tickCounter_ > kTicksPerCycle - 1) {
    messageText_ = rmcText_ + "\n";
    SendMessage(messageText_);
    tickCounter_ = 0;
  }
  progressValue_ += 5;
  if (progressValue_ > 100) progressValue_ = 0;
  latitudeText_ = FormatValue(position_.latitude);
  longitudeText_ = FormatValue(position_.longitude);
  altitudeText_ = FormatValue(position_.altitude);
  RefreshTexts();
  WriteState();
}

void CVostrelDlg::ReadPosition() {
  if (!record_) return;
  position_.latitude = LimitValue(-89.999999, record_->AircraftPosition.Latitude, 89.999999);
  position_.longitude = LimitValue(-189.999999, record_->AircraftPosition.Longitude, 189.999999);
  position_.altitude = record_->AircraftAltitude;
  position_.groundSpeed = record_->AircraftSpeed;
  position_.track = record_->AircraftTrack;
}

void CVostrelDlg::BuildSentences() {
  time_ = timeSource_();
  fields_ = BuildNmeaFields(position_, time_);
  ggaText_ = BuildGgaText(fields_);
  rmcText_ = BuildRmcText(fields_);
}

bool CVostrelDlg::SendMessage(const std::string& message) {
  LogFileClass log;  // writes into the program's log when it is open
  platform::TcpClient client;
  if (!client.Resolve(host_, port_) || !client.Open()) return false;
  client.SetNonBlocking();
  if (client.Connect() == platform::TcpResult::Failed) {
    log.Printf("error connecting %d", client.LastError());
    return false;
  }
  bool sent = false;
  int notConnectedTries = 0;
  for (int attempt = 0; attempt < kSendTries; ++attempt) {
    int bytes = 0;
    const platform::TcpResult result = client.Send(message, bytes);
    if (result == platform::TcpResult::Ok && bytes > 0) {
      log.Printf("Sent ::%s", message.c_str());
      sent = true;
      break;
    }
    if (result == platform::TcpResult::Failed && client.LastErrorIsConnectFailure()) {
      // The connection in progress was refused: the same report as a
      // connect that fails at once.
      log.Printf("error connecting %d", client.LastError());
      break;
    }
    if (result != platform::TcpResult::NotConnected) break;
    if (++notConnectedTries <= 2) log.Printf("writing %d", client.LastError());
    platform::SleepMilliseconds(kSendRetryMilliseconds);
  }
  if (notConnectedTries >= 2) log.Printf("made %d tries writing", notConnectedTries);
  if (notConnectedTries >= kSendTries) log.WriteLine("too many tries writing to socket");
  return sent;  // the client closes the socket and releases the address
}

void CVostrelDlg::ReleaseResources() {
  if (released_) return;
  released_ = true;
  transmitting_ = false;
  shm_.reset();
  record_ = nullptr;
  if (log_) log_->CloseLogFile();
  log_.reset();
  timer_.Stop();
}

int CVostrelDlg::RunModal() {
  const int result = dialog_.RunModal();
  ReleaseResources();
  return result;
}

void CVostrelDlg::SetListener(std::string host, std::string port) {
  host_ = std::move(host);
  port_ = std::move(port);
}

void CVostrelDlg::RefreshTexts() {
  dialog_.Item(kIdLatitude)->SetText(latitudeText_);
  dialog_.Item(kIdLongitude)->SetText(longitudeText_);
  dialog_.Item(kIdAltitude)->SetText(altitudeText_);
  dialog_.Item(kIdLastMessage)->SetText(lastMessageText_);
  dialog_.Item(kIdSecondLine)->SetText(secondLineText_);
  dialog_.ItemAs<platform::ProgressBar>(kIdProgress)->SetPosition(progressValue_);
}

void CVostrelDlg::WriteState() {
  if (stateFile_.empty()) return;
  const std::string extra = "feeder attached=" + std::to_string(record_ ? 1 : 0) +
                            " transmitting=" + std::to_string(transmitting_ ? 1 : 0) +
                            " tick=" + std::to_string(tickCounter_) + "\n";
  dialog_.WriteStateFile(stateFile_, extra);
}
