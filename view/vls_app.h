#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/comp_thread.h"

class AudioSink;
class CMainFrame;
class CVLSDoc;
class ComputerCall;
class DialogPort;
class FileProfileStore;
class GameSound;
class QLocalServer;
class QLockFile;
class SoundPlayer;
class UserStore;
class WindowMessageSink;
class ProgramServices;

// What start-up may be given in place of the machine's own: for the tests
// and the script tool.
struct StartupOptions {
  std::string programName = "velshen4p2";
  // The install folder (native); nullopt: the executable's folder.
  std::optional<std::string> installFolder;
  bool refuseComputerThread = false;
  // The sound output; null: SDL's.
  std::function<std::unique_ptr<AudioSink>()> audioSink;
  // Opens a file or web address with the desktop's handler; false on failure.
  std::function<bool(const std::string&)> opener;
  // The engine thread's shortest answer times (scripted games shorten them).
  BridgeTiming engineTiming;
};

// Whether the machine falls short of the minimum: memory below 30 MB, or a
// free space (-1: unknown) of 0 to 49 MB.
bool ResourcesLow(int memoryMb, int freeDiskMb);

// The application object: start-up, the workers, the users and the
// application's commands.
class CVLSApp {
 public:
  CVLSApp(DialogPort& dialogs, StartupOptions options = {});
  ~CVLSApp();
  CVLSApp(const CVLSApp&) = delete;
  CVLSApp& operator=(const CVLSApp&) = delete;

  // The whole start-up; false to end the program (a second copy, a refusal
  // or a failure, each with its message).
  bool InitInstance(const std::vector<std::string>& args, int showCommand = 1);
  void Shutdown();
  int StartSound();
  bool OnAppCommand(int id);
  // The About box's lines.
  static std::string SystemLine();
  static std::string MemoryLine();

  AppSettings& Settings() { return settings_; }
  const std::string& InstallFolder() const { return installFolder_; }
  CMainFrame* Frame() const { return frame_.get(); }
  CVLSDoc* Document() const { return document_.get(); }
  ComputerCall* Computer() const { return computer_.get(); }
  UserStore* Users() const { return userStore_.get(); }
  const BoardDesign& Design() const { return design_; }
  bool SoundAvailable() const { return sound_ != nullptr; }
  // The player, from the first draw on while there is a device and clips.
  const std::unique_ptr<SoundPlayer>& Sound() const { return sound_; }
  bool Initialised() const { return initialised_; }

 private:
  bool TakeSingleInstance();
  bool CheckResources();
  bool GetInstallFolder();
  bool LoadUsers();
  bool SaveUsers();
  bool StartComputer();
  void CreateMainWindow(int showCommand);
  bool ProcessCommandLine(const std::vector<std::string>& args);
  void WriteDesktopEntry() const;
  void BeforeFirstDraw();
  int RunStartMenu(int& item);
  bool OpenWebTarget(const std::string& target);
  void Message(const char* text);
  void BringToFront();

  DialogPort& dialogs_;
  StartupOptions options_;
  bool initialised_ = false;
  std::string installFolder_;
  AppSettings settings_;
  BoardDesign design_;
  int lastRecordFormat_ = 1;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::unique_ptr<FileProfileStore> store_;
  std::unique_ptr<UserStore> userStore_;
  std::unique_ptr<WindowMessageSink> notices_;
  std::unique_ptr<WindowMessageSink> speedSink_;
  std::unique_ptr<ComputerCall> computer_;
  std::unique_ptr<AudioSink> audio_;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<GameSound> gameSound_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ProgramServices> services_;
  std::unique_ptr<CVLSDoc> document_;
};
