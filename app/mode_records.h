#pragma once

// The records of the game modes and courses, each in its own sub-section of
// the user's section. Loading never fails: a value that is missing or does
// not parse takes its default or resets its record.

#include "app/app_settings.h"
#include "app/profile_values.h"
#include "platform/profile_store.h"

// The sub-section of a record under the user's section.
SectionPath ModeSection(const SectionPath& user, const char* sectionName);

// Section names, in save order.
extern const char* const kKanshoSection;
extern const char* const kNormalGameSection;
extern const char* const kTaikaiSection;
extern const char* const kNanabanSection;
extern const char* const kAkgDojoSection;
extern const char* const kJosekiDojoSection;
extern const char* const kNinteiSection;
extern const char* const kTsumeDojoSection;
extern const char* const kDaidougiSection;
extern const char* const kAnalysisSection;

void LoadKanshoRecord(const ProfileStore& store, const SectionPath& user, KanshoRecord& record);
void SaveKanshoRecord(ProfileWrites& writes, const SectionPath& user, const KanshoRecord& record);
void LoadNormalGameRecord(const ProfileStore& store, const SectionPath& user, NormalGameRecord& record);
void SaveNormalGameRecord(ProfileWrites& writes, const SectionPath& user, const NormalGameRecord& record);
void LoadAkgDojoRecord(const ProfileStore& store, const SectionPath& user, AkgDojoRecord& record);
void SaveAkgDojoRecord(ProfileWrites& writes, const SectionPath& user, const AkgDojoRecord& record);
void LoadJosekiDojoRecord(const ProfileStore& store, const SectionPath& user, JosekiDojoRecord& record);
void SaveJosekiDojoRecord(ProfileWrites& writes, const SectionPath& user, const JosekiDojoRecord& record);
void LoadAnalysisSetting(const ProfileStore& store, const SectionPath& user, AnalysisSetting& record);
void SaveAnalysisSetting(ProfileWrites& writes, const SectionPath& user, const AnalysisSetting& record);

// The records that no command of this program starts: loaded, checked and
// saved, otherwise left as they are (app/kept_records.cpp).
void LoadTaikaiRecord(const ProfileStore& store, const SectionPath& user, TaikaiRecord& record);
void SaveTaikaiRecord(ProfileWrites& writes, const SectionPath& user, const TaikaiRecord& record);
void LoadNanabanRecord(const ProfileStore& store, const SectionPath& user, NanabanRecord& record);
void SaveNanabanRecord(ProfileWrites& writes, const SectionPath& user, const NanabanRecord& record);
void LoadNinteiRecord(const ProfileStore& store, const SectionPath& user, NinteiRecord& record);
void SaveNinteiRecord(ProfileWrites& writes, const SectionPath& user, const NinteiRecord& record);
void LoadTsumeDojoRecord(const ProfileStore& store, const SectionPath& user, TsumeDojoRecord& record);
void SaveTsumeDojoRecord(ProfileWrites& writes, const SectionPath& user, const TsumeDojoRecord& record);
void LoadDaidougiRecord(const ProfileStore& store, const SectionPath& user, DaidougiRecord& record);
void SaveDaidougiRecord(ProfileWrites& writes, const SectionPath& user, const DaidougiRecord& record);
