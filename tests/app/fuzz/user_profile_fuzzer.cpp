// Arbitrary bytes as the store file, loaded as the program loads its users:
// no fault, and once saved, the settings load and save back to the same store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/app_settings.h"
#include "app/user_store.h"
#include "platform/profile_text.h"

namespace {

// Loads the users from the store and saves them back; the store's text after.
std::string LoadAndSave(MemoryProfileStore& store) {
  AppSettings settings;
  UserStore users(settings, store, {"\\nonexistent\\", 512, [] { return 1; }});
  users.LoadUserList();
  if (!users.SaveAll()) std::abort();
  return FormatProfile(store.Root());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProfileSection root;
  ProfileParseError error;
  if (!ParseProfile(std::string_view(reinterpret_cast<const char*>(data), size), root, error)) return 0;
  MemoryProfileStore store(std::move(root));
  const std::string first = LoadAndSave(store);
  if (LoadAndSave(store) != first) std::abort();
  return 0;
}
