#pragma once
// What start-up reports to the start banner: its title, progress, status
// text and outcome. Pelmora reports through HalcrestBanner, the banner
// interface over the shared record; tests give a recording one.
#include <memory>

struct OV_P_0001_02_genericSim;
class HalcrestIf;

class PelmoraBanner {
 public:
  virtual ~PelmoraBanner() = default;
  virtual bool LaunchBanner() = 0;
  virtual void SetTitle(const char* text) = 0;
  virtual void SetStatusText(const char* text) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void AddProgress(int delta) = 0;
  virtual void SetStartUpDone() = 0;
  virtual void SetStartUpFailed() = 0;
  // Started, with something the trainee should read: the banner stays open.
  virtual void SetStartUpWarning() = 0;
};

class HalcrestBanner : public PelmoraBanner {
 public:
  explicit HalcrestBanner(OV_P_0001_02_genericSim* record);
  ~HalcrestBanner() override;

  bool LaunchBanner() override;
  void SetTitle(const char* text) override;
  void SetStatusText(const char* text) override;
  void SetProgress(int percent) override;
  void AddProgress(int delta) override;
  void SetStartUpDone() override;
  void SetStartUpFailed() override;
  void SetStartUpWarning() override;

 private:
  std::unique_ptr<HalcrestIf> banner_;
};
