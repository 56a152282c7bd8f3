#pragma once

// The values of a user's own section: the options, the sound flags, the
// certificates, the record folder and the blindfold dojo's levels.

#include <string>

#include "app/app_settings.h"
#include "app/profile_values.h"
#include "platform/profile_store.h"

struct UserOptionsContext {
  std::string installFolder;  // the system's form, ending with '\\'
  int physicalMemoryMb = 0;
};

// The largest mate-solver memory in MB that the machine allows.
int KtsumeHeapLimit(int physicalMemoryMb);

// The options, "Sound", "Certificate", "CertificateDate" and "KifuFolder".
void LoadUserOptions(const ProfileStore& store, const SectionPath& user, const UserOptionsContext& context,
                     AppSettings& settings);
void SaveUserOptions(ProfileWrites& writes, const SectionPath& user, const AppSettings& settings);

void LoadBlindLevel(const ProfileStore& store, const SectionPath& user, BlindLevel& level);
void SaveBlindLevel(ProfileWrites& writes, const SectionPath& user, const BlindLevel& level);
