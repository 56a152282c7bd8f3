// The program's start-up with a 300-move record on the offscreen platform:
// the time from process start to the first painted board (the aim is under
// one second), and the cost of one navigation step with animation off.
//   startup_bench [RUNS]
// The bench starts itself as the program ("--child HOME RECORD MODE") with a
// profile of its own below a temporary folder; the first child settles the
// profile (the speed measurement of a first run, no start menu).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "record/kifu_session.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/cancelling_dialogs.h"
#include "view/main_frame.h"
#include "view/vls_app.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPlies = 300;

// Both rooks shuffle: a record of any length.
bool WriteRecord(const fs::path& path) {
  KifuSession s;
  const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  for (int i = 0; i < kPlies; ++i) {
    Sashite m;
    if (!devkit::ParseUsiMove(s.kifu.SashiteAt(i)->to->kyokumen, cycle[i % 4], m)) return false;
    s.kifu.AddSashite(i, m, 3, nullptr, -1, nullptr);
  }
  const std::optional<std::string> system = SystemPath(path.string());
  return system && s.Save(system->c_str()).Ok();
}

void SetHome(const fs::path& home) {
  for (const char* folder : {"config", "data", "runtime"}) fs::create_directories(home / folder);
  fs::permissions(home / "runtime", fs::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// Prints "painted" once the view has painted the board.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(CVLSView& view) : view_(view) { view.installEventFilter(this); }
  bool Printed() const { return printed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && view_.Ready() && !painting_) {
      painting_ = true;
      // Once this paint is done.
      QMetaObject::invokeMethod(
          this,
          [this] {
            std::printf("painted\n");
            std::fflush(stdout);
            printed_ = true;
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CVLSView& view_;
  bool painting_ = false, printed_ = false;
};

// Steps through the record and back, each step painted at once.
void MeasureNavigation(CVLSApp& app) {
  AppSettings& settings = app.Settings();
  settings.animGame = settings.animPlay = settings.animEdit = 0;
  CVLSDoc& doc = *app.Document();
  CVLSView& view = app.Frame()->View();
  std::vector<double> micros;
  for (int command : {kCmdKifuNext, kCmdKifuPrev}) {
    for (int i = 0; i < kPlies; ++i) {
      const Clock::time_point begin = Clock::now();
      doc.OnCommand(command);
      view.repaint();
      QApplication::processEvents();
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  std::printf("navigation step (animation off): median %.0f us, 90th percentile %.0f us over %zu steps\n",
              micros[micros.size() / 2], micros[micros.size() * 9 / 10], micros.size());
}

// The program itself. MODE: settle (store the profile and end), paint
// (end at once after the first painted board) or navigate.
int Child(int argc, char** argv, const fs::path& home, const std::string& record, const std::string& mode) {
  SetHome(home);
  QApplication application(argc, argv);
  CancellingDialogs dialogs;
  StartupOptions options;
  options.installFolder = fs::path(argv[0]).parent_path().string();
  CVLSApp app(dialogs, options);
  if (!app.InitInstance({record})) return 1;
  // The view starts after the loop does: its first paint comes later.
  const FirstPaint paint(app.Frame()->View());
  app.Settings().autoMenu = 0;  // the board alone
  if (!WaitFor([&] { return paint.Printed(); }, 120000)) return 1;
  if (mode == "paint") std::_Exit(0);  // measured up to the paint, not the ending
  if (mode == "navigate") MeasureNavigation(app);
  app.Shutdown();
  return 0;
}

// Starts the child and reads its output; the milliseconds until it printed
// "painted", or -1.
double RunChild(const char* self, const fs::path& home, const fs::path& record, const char* mode, std::string& out) {
  int pipe[2];
  if (::pipe(pipe) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  const std::string homeText = home.string(), recordText = record.string();
  char* args[] = {const_cast<char*>(self),
                  const_cast<char*>("--child"),
                  const_cast<char*>(homeText.c_str()),
                  const_cast<char*>(recordText.c_str()),
                  const_cast<char*>(mode),
                  nullptr};
  const Clock::time_point begin = Clock::now();
  pid_t pid;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  double painted = -1;
  if (spawned == 0) {
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
      out.append(buffer, n);
      if (painted < 0 && out.find("painted\n") != std::string::npos) {
        painted = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
      }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) painted = -1;
  }
  ::close(pipe[0]);
  return painted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--child") return Child(argc, argv, argv[2], argv[3], argv[4]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path folder = fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
  const fs::path home = folder / "home", record = folder / "long.kif";
  fs::create_directories(folder);
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  std::string out;
  if (!WriteRecord(record)) {
    std::fprintf(stderr, "startup_bench: cannot write %s\n", record.c_str());
    fs::remove_all(folder);
    return 1;
  }
  if (RunChild(exe.c_str(), home, record, "settle", out) < 0) {
    std::fprintf(stderr, "startup_bench: the program did not start\n%s", out.c_str());
    fs::remove_all(folder);
    return 1;
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    out.clear();
    const double ms = RunChild(exe.c_str(), home, record, "paint", out);
    if (ms < 0) {
      std::fprintf(stderr, "startup_bench: run %d failed\n%s", i + 1, out.c_str());
      fs::remove_all(folder);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "process start to first painted board (%d moves, offscreen): median %.0f ms, best %.0f ms, worst %.0f ms "
      "over %d runs\n",
      kPlies, times[times.size() / 2], times.front(), times.back(), runs);
  out.clear();
  RunChild(exe.c_str(), home, record, "navigate", out);
  std::fputs(out.substr(out.find("painted\n") + 8).c_str(), stdout);
  fs::remove_all(folder);
  return 0;
}
