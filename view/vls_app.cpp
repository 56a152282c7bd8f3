/*
 * Starts the program, owns its long-lived objects and takes them down again. InitInstance runs a
 * fixed chain: instance lock, resource check, install folder, user settings, board design,
 * computer thread, main window, then the document to open; a failing step ends start-up. The speed
 * measurement and the sound come later, through a hook the view calls before its first draw. The
 * frame, the document, the sound and the user store work on the one settings_ object and hold
 * references to one another's owners, so the order of creation in CreateMainWindow and of release
 * in Shutdown matters.
 */
#include "view/vls_app.h"

#include <signal.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "app/command_id.h"
#include "app/computer_call.h"
#include "app/dialog_port.h"
#include "app/process_random.h"
#include "app/sound_player.h"
#include "app/user_store.h"
#include "app/vls_doc.h"
#include "platform/audio/sdl_audio_sink.h"
#include "platform/native_path.h"
#include "platform/physical_memory.h"
#include "platform/profile_file_store.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/about_dlg.h"
#include "view/game_sound.h"
#include "view/main_frame.h"
#include "view/private_event.h"
#include "view/program_services.h"
#include "view/start_menu_dlg.h"
#include "view/startup_dialogs.h"

namespace {

// The pages behind the web commands: sections of the installed help page
// until the project has pages of its own.
constexpr const char* kPublisherSection = "publisher";
constexpr const char* kDeveloperSection = "developer";
constexpr const char* kMatchServiceSection = "match-service";

// Free space in MB for an ordinary user, or -1 when the file system cannot be asked, which
// ResourcesLow lets pass. The block count is widened before the multiplication so that large disks
// do not overflow: 25600 blocks of 4096 bytes give 104857600 bytes, that is 100.
int FreeDiskMb(const std::string& folder) {
  struct statvfs info {};
  if (statvfs(folder.c_str(), &info) != 0) return -1;
  return static_cast<int>(static_cast<unsigned long long>(info.f_bavail) * info.f_frsize / 1048576);
}

// The nearest folder of a path that exists, for its file system.
std::string ExistingFolder(std::string folder) {
  // Cuts one component per round: /home/u/.config/x becomes /home/u/.config if x is not there yet.
  // A path with no slash left, or with its last slash in front, becomes "/", which exists and ends
  // the loop.
  while (!folder.empty() && !QDir(QString::fromStdString(folder)).exists()) {
    const std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos || slash == 0 ? "/" : folder.substr(0, slash);
  }
  return folder.empty() ? "/" : folder;
}

// Both the lock file and the socket live here, so two copies must arrive at the same folder to
// notice each other.
QString RuntimeFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder.isEmpty() ? QDir::tempPath() : folder;
}

// The key has to carry its colon, as in "MemTotal:", because names are compared as whole words.
// The file gives kB, so 2048000 comes back as 2000. The loop stops at the first entry that is not
// name, number, unit; a key not met by then gives 0.
long MeminfoMb(const char* key) {
  std::ifstream in("/proc/meminfo");
  std::string name;
  long kb = 0;
  std::string unit;
  while (in >> name >> kb >> unit) {
    if (name == key) return kb / 1024;
  }
  return 0;
}

// A lock left by a copy that ended without releasing it.
bool OwnerGone(const QLockFile& lock) {
  // Signal 0 delivers nothing and just tests whether the process exists. ESRCH is the one error
  // that proves it gone; EPERM would mean a living process of another user. Unreadable lock
  // information counts as not gone, so the lock is respected.
  qint64 pid = 0;
  QString host, application;
  return lock.getLockInfo(&pid, &host, &application) && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
         errno == ESRCH;
}

}  // namespace

bool ResourcesLow(int memoryMb, int freeDiskMb) { return memoryMb < 30 || (freeDiskMb >= 0 && freeDiskMb < 50); }

CVLSApp::CVLSApp(DialogPort& dialogs, StartupOptions options) : dialogs_(dialogs), options_(std::move(options)) {
  design_.Clear();
}

// May follow an explicit Shutdown: the cleared flag and the empty pointers make the second run do
// nothing. The design is released last, because the frame was built on a reference to it.
CVLSApp::~CVLSApp() {
  Shutdown();
  design_.Destroy();
}

void CVLSApp::Message(const char* text) {
  MessageBoxRequest request;
  request.text = text;
  request.icon = MessageIcon::kExclamation;
  dialogs_.MessageBox(request);
}

// The order is a chain of needs: the user store and the design file need installFolder_, the main
// window needs the settings, the design and the computer, and the command line needs the document
// the main window step creates.
bool CVLSApp::InitInstance(const std::vector<std::string>& args, int showCommand) {
  // The instance test comes first, so a second copy hands over to the running one without asking
  // its user about resources.
  if (!TakeSingleInstance() || !CheckResources()) return false;
  SeedProcessRand(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
  if (!GetInstallFolder()) {
    Message(
        "翠嶺将棋のインストールフォルダが取得できません。アクセス権限のない場所にインストールされていませんか？"_sj);
    return false;
  }
  if (!LoadUsers()) {
    Message(
        "翠嶺将棋の情報をレジストリから読み込むのに失敗しました。レジストリデータが壊されている可能性があります。"_sj);
    return false;
  }
  if (!design_.Load(installFolder_ + "data\\configP2.dat")) {
    Message("盤面デザイン設定ファイル(data\\configP2.dat)が読み込めません。ファイルが壊れている可能性があります。"_sj);
    return false;
  }
  if (!StartComputer()) {
    Message("コンピュータ用スレッドの作成に失敗しました。メモリが足りないか、システムが不安定だと考えられます。"_sj);
    return false;
  }
  CreateMainWindow(showCommand);
  WriteDesktopEntry();
  if (!ProcessCommandLine(args)) return false;
  // Set at the very end: Shutdown saves the users on this flag, so a start that broke off half way
  // does not write its settings back.
  initialised_ = true;
  return true;
}

// Holding the lock makes this the one running copy. A later copy fails to lock, connects to the
// first one's socket to bring it forward, and returns false to end itself.
bool CVLSApp::TakeSingleInstance() {
  const QString base = RuntimeFolder() + "/" + QString::fromStdString(options_.programName);
  lock_ = std::make_unique<QLockFile>(base + ".lock");
  // Zero turns off staleness by age. With a time limit, the lock of a copy that has simply been
  // running longer than that could be taken over.
  lock_->setStaleLockTime(0);
  // A dead owner's lock file is removed and tried once more. Whether that worked is read from
  // isLocked below, which also covers another copy getting in between.
  if (!lock_->tryLock(0) && OwnerGone(*lock_)) {
    lock_->removeStaleLockFile();
    lock_->tryLock(0);
  }
  if (!lock_->isLocked()) {
    QLocalSocket socket;
    // The connection itself is the signal; the receiving side does not read the text. The waits
    // are limited to a second each, so a hanging first copy cannot hold this one for long.
    socket.connectToServer(base + ".socket");
    if (socket.waitForConnected(1000)) {
      socket.write("front\n");
      socket.waitForBytesWritten(1000);
    }
    lock_.reset();
    return false;
  }
  // A copy that crashed leaves its socket file behind, and listen would then fail on the name.
  // Removing it is allowed only because the lock is held here, so the socket cannot belong to a
  // running copy.
  QLocalServer::removeServer(base + ".socket");
  server_ = std::make_unique<QLocalServer>();
  QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
    // One signal may stand for several waiting connections, so the queue is emptied. Peers delete
    // themselves on disconnecting.
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      BringToFront();
    }
  });
  server_->listen(base + ".socket");
  return true;
}

void CVLSApp::BringToFront() {
  // A second copy may connect while this one is still starting and has no window.
  if (!frame_) return;
  if (frame_->isMinimized()) frame_->showNormal();
  frame_->raise();
  frame_->activateWindow();
  // An open modal dialog holds the input, so it has to end up above the frame that was just
  // raised.
  if (QWidget* popup = QApplication::activeModalWidget()) {
    popup->raise();
    popup->activateWindow();
  }
}

bool CVLSApp::CheckResources() {
  const int memory = PhysicalMemoryMb();
  // The space is measured where the profile is written. That folder may not exist before the first
  // save, hence the search for its nearest existing parent.
  const int disk = FreeDiskMb(ExistingFolder(ProfileFolder(UserConfigHome())));
  if (!ResourcesLow(memory, disk)) return true;
  char text[2048];
  std::snprintf(
      text, sizeof text,
      "最低動作保証：物理メモリ:32MB以上、システムドライブの空き:50MB以上\n推奨動作保証：物理メモリ:48MB以上、システムドライブの空き:80MB以上\n環境検出結果：物理メモリ:%dMB、システムドライブの空き:%dMB\n\nご使用になっている環境は、最低動作保証環境を満たしていない可能性があります。\nこのままお使いになる場合、動作が不安定になり、強制終了をする場合があります。\nハードディスク中の余計なファイルを削除したり、ハードディスクや物理メモリの増設を行うことをお勧めします。\n\nこのまま実行を続けますか？"_sj,
      memory, disk);
  MessageBoxRequest request;
  request.text = text;
  request.buttons = MessageButtons::kYesNo;
  request.icon = MessageIcon::kExclamation;
  request.defaultButton = 1;
  return dialogs_.MessageBox(request) == IDYES;
}

// A folder from the options wins over the one found by the platform. Both are kept in the system
// form with backslashes.
bool CVLSApp::GetInstallFolder() {
  if (options_.installFolder) {
    std::string folder = *options_.installFolder;
    if (folder.empty()) return false;
    // The closing separator is needed because file names such as data\configP2.dat are appended
    // directly to installFolder_.
    if (folder.back() != '/') folder += '/';
    const std::optional<std::string> system = SystemPath(folder);
    if (!system) return false;
    installFolder_ = *system;
    return true;
  }
  // The leading :: picks the free function; the member of the same name would hide it.
  const std::optional<std::string> folder = ::InstallFolder();
  if (!folder) return false;
  installFolder_ = *folder;
  return true;
}

// Sets starting values first, then opens the profile and lets the user store load over them. A
// first start without a profile is as good as a loaded one; other results end start-up.
bool CVLSApp::LoadUsers() {
  settings_.modeWord = 0;
  settings_.gameState[0] = settings_.gameState[1] = 0;
  settings_.gameState[2] = settings_.gameState[3] = 3;
  settings_.gameState[7] = 0;
  store_ = std::make_unique<FileProfileStore>(ProfileFolder(UserConfigHome()));
  switch (store_->Open()) {
    case ProfileOpenStatus::kLoaded:
    case ProfileOpenStatus::kFirstStart: break;
    case ProfileOpenStatus::kSetAside:
      // The damaged file goes back where it was: nothing of the user's is lost.
      std::rename(store_->SetAsidePath().c_str(), store_->FilePath().c_str());
      return false;
    default: return false;
  }
  // Holds references to the settings and to *store_, so store_ must outlive it; the order of the
  // members sees to that.
  userStore_ = std::make_unique<UserStore>(settings_, *store_, UserStore::Context{installFolder_, PhysicalMemoryMb()});
  return userStore_->LoadUserList();
}

// False as well when start-up ended before there was a user store.
bool CVLSApp::SaveUsers() { return userStore_ != nullptr && userStore_->SaveAll(); }

bool CVLSApp::StartComputer() {
  if (options_.refuseComputerThread) return false;
  try {
    // The sink has no window yet. CreateMainWindow points it at the view, which is then where the
    // computer's notices arrive.
    notices_ = std::make_unique<WindowMessageSink>(nullptr);
    computer_ = std::make_unique<ComputerCall>(*notices_, EngineEntries::Real(), options_.engineTiming);
    return true;
  } catch (const std::exception&) {
    if (computer_) computer_->Exit();
    computer_.reset();
    return false;
  }
}

// Builds from the frame outward: the document needs the view, the services need the computer and
// the user store, and the document must be attached to its services before the frame is given it
// and shown.
void CVLSApp::CreateMainWindow(int showCommand) {
  FrameHooks hooks;
  hooks.appCommand = [this](int id) { return OnAppCommand(id); };
  hooks.beforeFirstDraw = [this] { BeforeFirstDraw(); };
  hooks.runStartMenu = [this](int& item) { return RunStartMenu(item); };
  hooks.resignComputerNext = [this] { computer_->resignNext = true; };
  frame_ = std::make_unique<CMainFrame>(design_, installFolder_, settings_, *store_, dialogs_, std::move(hooks));
  notices_->SetWindow(&frame_->View());
  document_ = std::make_unique<CVLSDoc>(settings_, frame_->View(), dialogs_, lastRecordFormat_);
  // sound_ is still empty here, since StartSound runs from BeforeFirstDraw. The owning pointer
  // itself is passed, not the player, so the player created later is found through it.
  gameSound_ = std::make_unique<PlayerGameSound>(sound_, settings_);
  frame_->View().AttachGame(computer_.get(), gameSound_.get());
  services_ = std::make_unique<ProgramServices>(*computer_, *notices_, *userStore_, sound_);
  document_->AttachGameServices(services_->Attached(installFolder_));
  frame_->SetDocument(document_.get());
  frame_->ShowWithCommand(frame_->OnCreate(showCommand));
  frame_->setAcceptDrops(true);
}

// Opens the first argument that is neither empty nor an option and ignores those after it. A
// relative name is resolved against the working folder. If the file cannot be opened the result is
// false and the program ends; without a file a new document is started.
bool CVLSApp::ProcessCommandLine(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg.empty() || arg[0] == '-') continue;
    const std::optional<std::string> path =
        SystemPath(QFileInfo(QString::fromStdString(arg)).absoluteFilePath().toStdString());
    return path && document_->OnOpenDocument(*path);
  }
  return document_->OnNewDocument();
}

// Rewritten at each start, so the entry follows an install folder that has moved. A file that
// cannot be opened is skipped without a message.
void CVLSApp::WriteDesktopEntry() const {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString name = QString::fromStdString(options_.programName);
  QDir().mkpath(data + "/applications");
  QDir().mkpath(data + "/mime/packages");
  const QString folder = QString::fromStdString(NativePath(installFolder_));
  QFile entry(data + "/applications/" + name + ".desktop");
  if (entry.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    // %f is no numbered place marker, so arg leaves it for the desktop to fill with the file name.
    // The type, application/x-velshen4p2-kif by default, must match the one declared in the mime
    // file below.
    entry.write(QString("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" %f\nPath=%3\nMimeType=%4;\n")
                    .arg(ToQt("翠嶺将棋４ピコ②"_sj), folder + name, folder, "application/x-" + name + "-kif")
                    .toUtf8());
  }
  QFile mime(data + "/mime/packages/" + name + ".xml");
  if (mime.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    mime.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"application/x-%1-kif\">\n    <comment>%2</comment>\n"
                       "    <glob pattern=\"*.kif\"/>\n  </mime-type>\n</mime-info>\n")
                   .arg(name, ToQt("翠嶺将棋棋譜"_sj))
                   .toUtf8());
  }
}

void CVLSApp::BeforeFirstDraw() {
  // The speed is measured while no positive value is stored, so normally once per profile. A
  // dialog ended with another result than 0 leaves the setting alone, and the next start measures
  // again.
  if (settings_.machineSpeed <= 0) {
    CMachineSpeedDlg dialog(
        frame_.get(),
        [this](QObject* window) {
          // The measurement reports to the dialog's window through a sink of its own, apart from
          // the notices that go to the view.
          speedSink_ = std::make_unique<WindowMessageSink>(window);
          return computer_->MeasureSpeed(speedSink_.get(), installFolder_.c_str());
        },
        [this] { computer_->EndMeasure(); });
    if (dialog.exec() == 0) settings_.machineSpeed = dialog.MeasuredSpeed();
  }
  StartSound();
}

// Creates the output and the player. On failure the player is dropped again, so an empty sound_
// means silence throughout, and the program goes on after a notice.
int CVLSApp::StartSound() {
  audio_ = options_.audioSink ? options_.audioSink() : std::make_unique<SdlAudioSink>();
  sound_ = std::make_unique<SoundPlayer>(installFolder_, *audio_);
  // Kept in a variable because the player is gone by the time the reason is examined.
  const int status = sound_->status();
  if (status == SoundPlayer::kReady) return status;
  sound_.reset();
  if (status == SoundPlayer::kNoDevice) {
    ShowOnePointAdvice(frame_.get(),
                       "サウンドカードを認識できませんでした。駒音・読み上げ・秒読みなどの音声は出力されません。"_sj,
                       settings_.warningSound1);
  } else {
    ShowOnePointAdvice(
        frame_.get(),
        "音声用メモリの確保に失敗しました。メモリ不足/音声ファイルの損傷か、音声ファイルがインストールされていないと思われます。\n駒音・読み上げ・秒読みなどの音声は出力されません。"_sj,
        settings_.warningSound0);
  }
  return status;
}

int CVLSApp::RunStartMenu(int& item) {
  CStartMenuDlg dialog(frame_.get(), design_.menu, installFolder_, settings_.autoMenu != 0);
  if (!dialog.HasPictures()) {
    Message("背景画像を読み込めません。bitmaps フォルダ以下か、設定ファイルが壊れている可能性があります。"_sj);
  }
  const int result = dialog.exec();
  // The toggle is stored however the menu was closed, so cancelling keeps a changed choice too.
  settings_.autoMenu = dialog.Toggle() ? 1 : 0;
  item = dialog.ChosenItem();
  return result == 1 ? IDOK : IDCANCEL;
}

void CVLSApp::Shutdown() {
  if (initialised_) {
    // Cleared before saving, so a second call cannot save twice.
    initialised_ = false;
    if (!SaveUsers()) {
      Message(
          "レジストリにゲームデータを保存できません。ディスク容量が足りないかアクセス権限がない可能性があります。"_sj);
    }
  }
  // The computer ends while the window its notices go to still exists.
  if (computer_) {
    computer_->Exit();
    computer_.reset();
  }
  sound_.reset();
  // The frame goes before the document: the view's destructor takes its observer out of the
  // document's record and needs it alive.
  frame_.reset();
  document_.reset();
  server_.reset();
  // Released last, so a new copy can start only after this one has saved and closed its socket.
  lock_.reset();
}

bool CVLSApp::OpenWebTarget(const std::string& target) {
  // Text with "://" is taken as an address, the rest as a path on this machine.
  const QUrl url = target.find("://") != std::string::npos ? QUrl(QString::fromStdString(target))
                                                           : QUrl::fromLocalFile(QString::fromStdString(target));
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    Message("指定されたパス、またはファイル名が存在しません。"_sj);
    return false;
  }
  const bool opened = options_.opener ? options_.opener(url.toString().toStdString()) : QDesktopServices::openUrl(url);
  if (!opened) Message("ブラウザを起動する際にエラーが発生しました。"_sj);
  return opened;
}

// True means the id was one of the application's, not that the page opened; OpenWebTarget reports
// its own failures.
bool CVLSApp::OnAppCommand(int id) {
  const std::string help = NativePath(installFolder_ + "help\\pico2\\index.html");
  const auto section = [&help](const char* name) { return "file://" + help + "#" + name; };
  switch (id) {
    case kCmdAppAbout: {
      CAboutDlg about(frame_.get(), SystemLine(), MemoryLine(),
                      [&](int link) { OpenWebTarget(section(link == 0 ? kPublisherSection : kDeveloperSection)); });
      about.exec();
      return true;
    }
    case kCmdHtmlHelp: OpenWebTarget(help); return true;
    case kCmdPublisherPage: OpenWebTarget(section(kPublisherSection)); return true;
    case kCmdDeveloperPage: OpenWebTarget(section(kDeveloperSection)); return true;
    case kCmdMatchServicePage: OpenWebTarget(section(kMatchServiceSection)); return true;
    default: return false;
  }
}

std::string CVLSApp::SystemLine() {
  struct utsname name {};
  if (uname(&name) != 0) return "Unknown OS";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

// Physical memory plus swap, first the totals and then what is available. Entries that are not
// found show as 0.
std::string CVLSApp::MemoryLine() {
  char text[128];
  std::snprintf(text, sizeof text, "Total:%ldMB+%ldMB  Avail:%ldMB+%ldMB", MeminfoMb("MemTotal:"),
                MeminfoMb("SwapTotal:"), MeminfoMb("MemAvailable:"), MeminfoMb("SwapFree:"));
  return text;
}
