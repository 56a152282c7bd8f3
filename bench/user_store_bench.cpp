// The user store at start-up and exit on the file store: reading the store
// file, loading the user list and the current user, and saving everything,
// with 100 users. Two stores: every user with the defaults, and every user
// with data of its own in every record (the largest file there can be).
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/user_store.h"
#include "platform/profile_file_store.h"
#include "tests/app/user_store_test_util.h"

namespace {

constexpr int kUsers = 100;
constexpr int kRounds = 20;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / kRounds; }

bool MakeStore(const std::filesystem::path& folder, bool filled) {
  FileProfileStore store(folder.string());
  store.Open();
  AppSettings settings;
  UserStore users(settings, store, user_store_test::TestContext());
  users.LoadUserList();
  for (int i = 0; i < kUsers; ++i) {
    users.AddUser("user" + std::to_string(i));
    if (filled) user_store_test::FillStoredFields(settings, i + 1);
  }
  return users.SaveAll();
}

void Measure(const std::filesystem::path& folder, const char* title) {
  Clock::duration open{}, load{}, save{};
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point start = Clock::now();
    FileProfileStore store(folder.string());
    store.Open();
    const Clock::time_point opened = Clock::now();
    AppSettings settings;
    UserStore users(settings, store, user_store_test::TestContext());
    users.LoadUserList();
    const Clock::time_point loaded = Clock::now();
    users.SaveAll();
    open += opened - start;
    load += loaded - opened;
    save += Clock::now() - loaded;
  }
  std::printf("%s: %d users, store file %ju bytes\n", title, kUsers,
              static_cast<uintmax_t>(std::filesystem::file_size(folder / "profile.txt")));
  std::printf("  open (read the file)  %.2f ms\n", Milliseconds(open));
  std::printf("  LoadUserList          %.2f ms\n", Milliseconds(load));
  std::printf("  SaveAll (commit)      %.2f ms\n", Milliseconds(save));
}

}  // namespace

int main() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("user_store_bench_" + std::to_string(getpid()));
  for (const bool filled : {false, true}) {
    const std::filesystem::path folder = root / (filled ? "filled" : "defaults");
    if (!MakeStore(folder, filled)) {
      std::fprintf(stderr, "the store in %s cannot be saved\n", folder.c_str());
      return 1;
    }
    Measure(folder, filled ? "every record filled" : "every user at the defaults");
  }
  std::filesystem::remove_all(root);
  return 0;
}
