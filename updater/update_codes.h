#pragma once

// The results of the update job and of its file operations.
enum UpdateCode : int {
  kUpdateDone = 0,
  kUpdateInterrupted = 1,
  kUpdateUnexpected = 2,
  kUpdateNoMemory = 3,
  kUpdateEditionNotFound = 4,
  kUpdateUnknownSystem = 5,
  kUpdateBookVersionsDiffer = 6,
  kUpdateDataMissing = 7,
  kUpdateCopyFailed = 8,
  kUpdateWorkFolderFailed = 9,
  kUpdateUnpackFailed = 10,
  kUpdatePayloadDamaged = 11,
  kUpdateDamagedOrDone = 12,
  kUpdateNothingUpdated = 13,
  kUpdateCleanUpFailed = 14,
  kUpdateNoVoices = 15,
  kUpdateAccessDenied = 16,
};

constexpr int kUpdateCodeCount = 17;

// The message of a code in CP932 ("" for a code outside 0-16).
const char* UpdateMessage(int code);
