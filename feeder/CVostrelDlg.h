#pragma once
// Vostrel's window. While "Start Transmitting" is on, every seventh tick of
// its 50 ms timer reads the aircraft's position from the shared record and
// sends it as a GGA and an RMC sentence, each over its own TCP connection to
// the listener at 127.0.0.1 port 51234, and logs what happened.
#include <functional>
#include <memory>
#include <string>

#include "feeder/NmeaSentences.h"
#include "lib/LogFileClass.h"
#include "lib/OV_P_0001_02_Shm.h"
#include "platform/Dialog.h"
#include "platform/Timer.h"

class CVostrelDlg {
 public:
  static constexpr int kTimerId = 0x5D601;
  static constexpr int kTimerPeriodMilliseconds = 50;
  static constexpr int kTicksPerCycle = 7;  // counter 0..6
  static constexpr int kSendTries = 10;
  static constexpr int kSendRetryMilliseconds = 100;

  static constexpr int kIdStartTransmitting = 1000;
  static constexpr int kIdStopTransmitting = 1001;
  static constexpr int kIdLatitude = 1003;
  static constexpr int kIdLongitude = 1004;
  static constexpr int kIdAltitude = 1005;
  static constexpr int kIdProgress = 1006;
  static constexpr int kIdLastMessage = 1007;
  static constexpr int kIdSecondLine = 1008;

  static constexpr const char* kListenerHost = "127.0.0.1";
  static constexpr const char* kListenerPort = "51234";
  static constexpr const char* kLogFile = "C:\\Temp\\VostrelLog,.txt";
  static constexpr const char* kSenderTag = "vostrel@localhost:";
  static constexpr const char* kAboutEntry = "&About Vostrel...";

  // The UTC time of the sentences; the system's unless a test gives one.
  using TimeSource = std::function<FeederTime()>;
  static FeederTime SystemTime();

  explicit CVostrelDlg(const char* shmObjectName = nullptr, TimeSource timeSource = nullptr);
  ~CVostrelDlg();
  CVostrelDlg(const CVostrelDlg&) = delete;
  CVostrelDlg& operator=(const CVostrelDlg&) = delete;

  bool InitialiseDialog();
  bool AttachSharedMemory();
  bool OpenLogFile();
  void OnStartTransmitting();
  void OnStopTransmitting();
  void OnAbout();
  void OnTimer(int timerId);
  void ReadPosition();
  void BuildSentences();
  bool SendMessage(const std::string& message);
  void ReleaseResources();
  // Shows the window and runs it until it is closed; then the destroy handling.
  int RunModal();

  // Where the messages go; tests use a listener of their own.
  void SetListener(std::string host, std::string port);
  // After each tick the window's state goes to this file (empty: none).
  void SetStateFile(std::string path) { stateFile_ = std::move(path); }

  platform::Dialog& GetDialog() { return dialog_; }
  bool IsAttached() const { return record_ != nullptr; }
  bool IsTransmitting() const { return transmitting_; }
  int TickCounter() const { return tickCounter_; }
  int ProgressValue() const { return progressValue_; }
  const FeederPosition& Position() const { return position_; }
  const NmeaFields& Fields() const { return fields_; }
  const std::string& GgaText() const { return ggaText_; }
  const std::string& RmcText() const { return rmcText_; }
  const std::string& MessageText() const { return messageText_; }
  const platform::Timer& GetTimer() const { return timer_; }

 private:
  void RefreshTexts();
  void WriteState();

  platform::Dialog dialog_;
  bool transmitting_ = false;
  int tickCounter_ = 0;
  int progressValue_ = 0;
  std::unique_ptr<OV_P_0001_02_Shm> shm_;
  OV_P_0001_02_genericSim* record_ = nullptr;
  std::unique_ptr<LogFileClass> log_;
  FeederPosition position_;
  FeederTime time_;
  NmeaFields fields_;
  std::string rmcText_;
  std::string ggaText_;
  std::string messageText_;
  std::string latitudeText_;
  std::string longitudeText_;
  std::string altitudeText_;
  std::string lastMessageText_;
  std::string secondLineText_;

  std::string shmObjectName_;
  TimeSource timeSource_;
  std::string host_ = kListenerHost;
  std::string port_ = kListenerPort;
  platform::Timer timer_;
  bool released_ = false;
  std::string stateFile_;
};
