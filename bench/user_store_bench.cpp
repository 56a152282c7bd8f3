// The user store at start-up and exit on the file store: a full load of the
// user list and the current user, and a full save of everything, with 100
// users each holding data in every record.
#include <unistd.h>

#include <chrono>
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

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("user_store_bench_" + std::to_string(getpid()));
  {
    FileProfileStore store(folder.string());
    store.Open();
    AppSettings settings;
    UserStore users(settings, store, user_store_test::TestContext());
    users.LoadUserList();
    for (int i = 0; i < kUsers; ++i) {
      users.AddUser("user" + std::to_string(i));
      user_store_test::FillStoredFields(settings, i + 1);
    }
    if (!users.SaveAll()) {
      std::fprintf(stderr, "the store in %s cannot be saved\n", folder.c_str());
      return 1;
    }
  }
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
  std::printf("store file %ju bytes, %d users\n", static_cast<uintmax_t>(std::filesystem::file_size(folder / "profile.txt")),
              kUsers);
  std::printf("open (read the file)  %.2f ms\n", Milliseconds(open) / kRounds);
  std::printf("LoadUserList          %.2f ms\n", Milliseconds(load) / kRounds);
  std::printf("SaveAll (commit)      %.2f ms\n", Milliseconds(save) / kRounds);
  std::filesystem::remove_all(folder);
  return 0;
}
