/*
 * Moves one user's options between the profile store and the settings block. Plain integers and
 * on/off flags come from a single table that both the load and the save walk, so the two cannot
 * disagree about a key. Values with a form of their own, such as the sound string, the
 * certificates and the blindfold levels, have separate code. Loading fills in defaults for what is
 * missing and keeps the mate solver's memory within the machine's limit.
 */
#include "app/user_options.h"

#include <algorithm>
#include <vector>

#include "app/stored_checks.h"

namespace {

// One row ties a store key to a member of AppSettings; missing is the value used when the key is
// absent, and flag marks settings saved as 0 or 1.
struct IntOption {
  const char* name;
  int AppSettings::*field;
  int missing;
  bool flag;
};

// In save order.
constexpr IntOption kIntOptions[] = {
    {"KomaType", &AppSettings::komaType, 0, false},
    {"DesignNo", &AppSettings::designNo, 0, false},
    {"HintLevel", &AppSettings::hintLevel, 1, false},
    {"KifuSpeed", &AppSettings::kifuSpeed, 500, false},
    {"KtsumeHeapSize", &AppSettings::ktsumeHeapSize, 8, false},
    {"AnimationSpeed", &AppSettings::animationSpeed, 200, false},
    {"FontPoint", &AppSettings::fontPoint, 9, false},
    {"ByoYomiType", &AppSettings::byoYomiType, 1, false},
    {"JishogiType", &AppSettings::jishogiType, 1, false},
    {"ShowRange", &AppSettings::showRange, 0, true},
    {"AnimGame", &AppSettings::animGame, 1, true},
    {"AnimPlay", &AppSettings::animPlay, 1, true},
    {"AnimEdit", &AppSettings::animEdit, 1, true},
    {"AutoMenu", &AppSettings::autoMenu, 1, true},
    {"TellOute", &AppSettings::tellOute, 0, true},
    {"Sakiyomi", &AppSettings::sakiyomi, 1, true},
    {"Kansou", &AppSettings::kansou, 1, true},
    {"OnePointTsume", &AppSettings::onePointTsume, 1, true},
    {"WarningSound0", &AppSettings::warningSound0, 1, true},
    {"WarningSound1", &AppSettings::warningSound1, 1, true},
};

constexpr int kSmallestKtsumeHeap = 8;

void LoadSoundFlags(const std::string& text, int (&flags)[kSoundFlagCount]) {
  // A text shorter than the array leaves the remaining sounds on: "10" gives 1, 0 and then 1 for
  // the rest. Within the text only '1' counts as on.
  for (int i = 0; i < kSoundFlagCount; ++i) flags[i] = static_cast<int>(text.size()) <= i || text[i] == '1' ? 1 : 0;
}

std::string SoundFlagsText(const int (&flags)[kSoundFlagCount]) {
  std::string text;
  for (const int flag : flags) text += flag != 0 ? '1' : '0';
  return text;
}

// The dates of the certificates whose earned flag is set; all 0 when the
// flags do not check.
void LoadCertificates(const ProfileStore& store, const SectionPath& user, int (&dates)[kCertificateCount]) {
  // Cleared first, so that the early return below leaves no dates of a previously loaded user.
  std::fill(std::begin(dates), std::end(dates), 0);
  const auto earned = UnpackCertificates(store.ReadString(user, "Certificate").value_or(""));
  if (!earned) return;
  const std::string stored = store.ReadString(user, "CertificateDate").value_or("");
  int storedDates[kCertificateCount] = {};
  std::size_t pos = 0;
  // A date's place is counted in colons, so an unreadable field does not shift those after it. For
  // "5:7" pos goes 0, 2, 4; 4 is past the length of 3, so the loop ends and further dates stay 0.
  for (int n = 0; n < kCertificateCount && pos <= stored.size(); ++n) {
    const std::size_t colon = std::min(stored.find(':', pos), stored.size());
    ScanNumbers(std::string_view(stored).substr(pos, colon - pos), std::span<int>(&storedDates[n], 1));
    pos = colon + 1;
  }
  for (int n = 0; n < kCertificateCount; ++n) dates[n] = (*earned)[n] ? storedDates[n] : 0;
}

}  // namespace

int KtsumeHeapLimit(int physicalMemoryMb) {
  // Holds back 32 MB: 128 MB allows 96 and 40 MB allows 8. Below 40 the limit stays at 8, so it
  // never falls under the smallest heap and the clamp in LoadUserOptions has a valid range.
  return physicalMemoryMb >= 40 ? physicalMemoryMb - 32 : kSmallestKtsumeHeap;
}

void LoadUserOptions(const ProfileStore& store, const SectionPath& user, const UserOptionsContext& context,
                     AppSettings& settings) {
  for (const IntOption& option : kIntOptions) {
    settings.*option.field = option.flag ? ReadFlag(store, user, option.name, option.missing)
                                         : ReadInt(store, user, option.name, option.missing);
  }
  settings.ktsumeHeapSize =
      std::min(std::max(settings.ktsumeHeapSize, kSmallestKtsumeHeap), KtsumeHeapLimit(context.physicalMemoryMb));
  LoadSoundFlags(store.ReadString(user, "Sound").value_or("1101111"), settings.soundFlags);
  LoadCertificates(store, user, settings.certificateDates);
  settings.kifuFolder = store.ReadString(user, "KifuFolder").value_or("");
  // A folder stored as empty text is treated like a missing one.
  if (settings.kifuFolder.empty()) settings.kifuFolder = context.installFolder + "user\\";
}

void SaveUserOptions(ProfileWrites& writes, const SectionPath& user, const AppSettings& settings) {
  for (const IntOption& option : kIntOptions) {
    const int value = settings.*option.field;
    // A flag goes out as 1 for any nonzero value.
    writes.Int(user, option.name, option.flag ? value != 0 : value);
  }
  writes.Text(user, "Sound", SoundFlagsText(settings.soundFlags));
  writes.Text(user, "Certificate", PackCertificates(settings.certificateDates));
  writes.Text(user, "CertificateDate", JoinNumbers(settings.certificateDates));
  writes.Text(user, "KifuFolder", settings.kifuFolder);
}

void LoadBlindLevel(const ProfileStore& store, const SectionPath& user, BlindLevel& level) {
  int values[2];
  const std::optional<std::string> text = store.ReadString(user, "BlindLevel");
  // A text that does not scan replaces both levels, so a half-read pair is never used.
  if (!text || !ScanNumbers(*text, values)) {
    values[0] = 1;
    values[1] = 0;
  }
  level.opened = values[0];
  level.chosen = values[1];
}

void SaveBlindLevel(ProfileWrites& writes, const SectionPath& user, const BlindLevel& level) {
  const int values[2] = {level.opened, level.chosen};
  writes.Text(user, "BlindLevel", JoinNumbers(values));
}
