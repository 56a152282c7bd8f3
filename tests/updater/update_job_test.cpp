/*
 * Runs the whole update job against a throwaway install folder and checks the result code, the
 * texts shown to the user and the bytes left on disk. In each test an UpdateFixture lays out the
 * install and the pack, a ScriptedFront answers the prompts and keeps a log, and Run ties the two
 * together. Changes made before Write shape what reaches the disk, while damage and injected file
 * faults come after it. Most failure tests compare a folder snapshot taken just before the run
 * with one taken after it.
 */
#include "updater/update_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/text_encoding.h"
#include "tests/updater/update_fixture.h"
#include "updater/update_codes.h"
#include "updater/voice_extraction.h"

namespace {

// Takes the last logged line that matches, so earlier prompts of the same run don't matter. The
// log must hold at least one such line, because back() on an empty vector is undefined.
std::string FinalPrompt(const ScriptedFront& front) { return front.Lines("prompt 0").back(); }

// As the scripted window logs it.
std::string Message(int code) {
  // UpdateMessage gives CP932 bytes while the log and the expected strings are UTF-8, so the text
  // is converted before anything is compared.
  std::string text = Cp932ToUtf8(UpdateMessage(code));
  // Each pass starts again from the front of the text. The loop ends because the bar put in never
  // forms a new line break.
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "|");
  return text;
}

// Reduces a book to one "key low word:number of moves" string per entry, so two books compare
// equal whatever bucket or chain position their entries have. A book that fails to load gives the
// single word unreadable, which can't be mistaken for an empty book.
std::vector<std::string> Entries(const std::string& book) {
  updater::JosekiTable table;
  PosixFileSystem files;
  if (table.Load(files, book) != 0) return {"unreadable"};
  std::vector<std::string> keys;
  for (int b = 0; b < table.BucketCount(); ++b) {
    for (const updater::JosekiEntry& e : table.Chain(b)) {
      keys.push_back(std::to_string(e.low) + ":" + std::to_string(e.moves.size()));
    }
  }
  // This is string order, not numeric order, and the expected lists have to be written in the same
  // order.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The full successful path: data files, both books, voice clips, backups, clean-up and the
// progress shown on the way.
TEST(UpdateJob, UpdatesTheEditionWithBackupsPatchedBooksAndClips) {
  UpdateFixture fx("upd_job_success");
  fx.Write();
  ScriptedFront front;
  EXPECT_EQ(fx.Run(front), kUpdateDone);
  EXPECT_EQ(FinalPrompt(front), "prompt 0 " + Message(kUpdateDone) + " -> ok");

  const auto tree = fx.InstallTree();
  const auto read = [&](const std::string& name) { return ReadFile(fx.install + name); };
  EXPECT_EQ(read("data/z2_0.sdb"), "new tables");
  EXPECT_EQ(read("data/z2_0.sdb.bak"), "old tables");
  EXPECT_EQ(read("data/news.txt"), "news");
  // A backup appears beside z2_0.sdb, whose old text it keeps, but none is expected for news.txt.
  EXPECT_FALSE(tree.contains("data/news.txt.bak"));
  EXPECT_TRUE(tree.contains("joseki/f0_000.jdb.bak"));
  // The patch leaves two moves under the kept key in f0 and one in f1; the inserted key has one
  // move in both books.
  EXPECT_EQ(Entries(fx.install + "joseki/f0_000.jdb"),
            (std::vector<std::string>{std::to_string(kKeptLow) + ":2", std::to_string(kInsertedLow) + ":1"}));
  EXPECT_EQ(Entries(fx.install + "joseki/f1_000.jdb"),
            (std::vector<std::string>{std::to_string(kKeptLow) + ":1", std::to_string(kInsertedLow) + ":1"}));
  // 40 blocks fill slots 0-40 without slot 35; b00033 keeps its old clip.
  for (int slot = 0, block = 0; slot <= 40; ++slot) {
    // The block number advances only when a slot takes a block, so after the gap the two counters
    // differ by one: slot 34 has block 34, slot 36 has block 35 and slot 40 has block 39.
    const std::string clip = "wave/" + VoiceClipName(slot);
    if (slot == kSkippedVoiceSlot) {
      EXPECT_EQ(read(clip), "old b00033");
      continue;
    }
    EXPECT_EQ(read(clip), ClipBytes(block++)) << clip;
  }
  EXPECT_EQ(read("wave/k000.wav.bak"), "old click");
  // Block 39 went to slot 40 and was the last one, so nothing may be written for the next slot.
  EXPECT_FALSE(tree.contains("wave/" + VoiceClipName(41)));
  EXPECT_FALSE(tree.contains("wave/0cache.dat"));
  EXPECT_FALSE(std::filesystem::exists(fx.system.lastWorkFolder));

  // The order counts as well as the marks: step 3 is logged with an empty mark while step 2 is
  // still running, and step 4 gets its arrow but no closing dot.
  EXPECT_EQ(front.Lines("step"),
            (std::vector<std::string>{Utf8(u8"step 1 ⇒"), Utf8(u8"step 1 ●"), Utf8(u8"step 2 ⇒"), "step 3 ",
                                      Utf8(u8"step 2 ●"), Utf8(u8"step 3 ⇒"), Utf8(u8"step 3 ●"), Utf8(u8"step 4 ⇒")}));
  const auto list = front.Lines(Utf8(u8"prompt 0 以下のファイルが更新されました"));
  ASSERT_EQ(list.size(), 1u);
  // Data files are listed with their path in backslashes, books by bare file name, and all the
  // clips together as one line.
  EXPECT_EQ(list[0], Utf8(u8"prompt 0 以下のファイルが更新されました|\tdata\\z2_0.sdb|\tdata\\news.txt|\tf0_000.jdb|"
                          u8"\tf1_000.jdb|\t音声ファイル -> ok"));
}

// Runs the same update twice over one install. The second run must still succeed although the
// books have nothing left to change.
TEST(UpdateJob, BooksAlreadyUpdatedAreNotPatchedAgain) {
  UpdateFixture fx("upd_job_twice");
  fx.Write();
  ScriptedFront first, second;
  ASSERT_EQ(fx.Run(first), kUpdateDone);
  const auto patched = fx.InstallTree();
  ASSERT_EQ(fx.Run(second), kUpdateDone);
  const auto again = fx.InstallTree();
  EXPECT_EQ(again.at("joseki/f0_000.jdb"), patched.at("joseki/f0_000.jdb"));
  // The backup is compared too: a second patching would have replaced the original book in it with
  // the patched one.
  EXPECT_EQ(again.at("joseki/f0_000.jdb.bak"), patched.at("joseki/f0_000.jdb.bak"));
  // The list prompt must still appear, since at(0) throws without it, but it may no longer name
  // the book.
  EXPECT_EQ(second.Lines(Utf8(u8"prompt 0 以下")).at(0).find("f0_000"), std::string::npos);
}

// Three different ways to end with nothing done share one code, one final message and an untouched
// install folder.
TEST(UpdateJob, NothingUpdatedEndsWith13) {
  struct Case {
    const char* what;
    bool packPayload;
    bool systemKnown;
    // Answers for the prompts. With an empty list the final prompt is still answered with ok, as
    // the expected text below shows.
    std::deque<int> buttons;
  } cases[] = {
      {"a pack without a payload of a known edition", false, true, {}},
      {"the only confirmation cancelled", true, true, {kButtonOk, kButtonCancel}},
      {"an unknown operating system", true, false, {}},
  };
  for (const Case& c : cases) {
    UpdateFixture fx("upd_job_nothing");
    fx.packPayload = c.packPayload;
    fx.system.systemKnown = c.systemKnown;
    // Keeps a record in the pack when the payload is left out, so the first case tests a pack that
    // has content but none for this edition.
    fx.extraPackRecords = {{"other.dat", "x"}};
    fx.Write();
    const auto before = fx.InstallTree();
    ScriptedFront front;
    front.buttons = c.buttons;
    EXPECT_EQ(fx.Run(front), kUpdateNothingUpdated) << c.what;
    EXPECT_EQ(FinalPrompt(front), "prompt 0 " + Message(kUpdateNothingUpdated) + " -> ok") << c.what;
    EXPECT_EQ(fx.InstallTree(), before) << c.what;
  }
}

// With no registered folder the user is asked for the program file. A wrong pick repeats the
// message and the question; running out of picks counts as cancelling.
TEST(UpdateJob, AnUnregisteredEditionIsAskedForUntilPickedOrCancelled) {
  UpdateFixture fx("upd_job_ask");
  fx.Write();
  fx.system.registered.clear();
  const auto before = fx.InstallTree();
  ScriptedFront cancelled;
  cancelled.picks = {fx.install + "other"};
  EXPECT_EQ(fx.Run(cancelled), kUpdateNothingUpdated);
  const std::string notFound = "prompt 0 " + Message(kUpdateEditionNotFound) + "|Error:No such file or directory -> ok";
  const std::string ask = Utf8(u8"ask 翠嶺将棋４ピコ②実行ファイル velshen4p2");
  const auto& log = cancelled.log;
  const auto at = std::find(log.begin(), log.end(), notFound);
  ASSERT_NE(at, log.end());
  // The first question gets the wrong file "other", which brings the message back, and the second
  // question finds no pick left and ends the run.
  EXPECT_EQ(std::vector<std::string>(at, at + 4), (std::vector<std::string>{notFound, ask, notFound, ask}));
  EXPECT_EQ(fx.InstallTree(), before);

  ScriptedFront picked;
  // The letter case differs from the velshen4p2 named in the question, and the pick is still
  // accepted.
  picked.picks = {fx.install + "VelShen4P2"};
  EXPECT_EQ(fx.Run(picked), kUpdateDone);
  EXPECT_EQ(ReadFile(fx.install + "data/news.txt"), "news");
}

TEST(UpdateJob, AWorkFileThatCannotBeRemovedEndsWith14) {
  UpdateFixture fx("upd_job_cleanup");
  fx.Write();
  // The fault hits the removal of the extracted book patch, which happens after the edition has
  // been updated. The update therefore stays in place and only the result code tells of the
  // failure.
  fx.system.files.faults = {{FaultOp::kRemove, "velshen4p2.jdp"}};
  ScriptedFront front;
  EXPECT_EQ(fx.Run(front), kUpdateCleanUpFailed);
  EXPECT_EQ(ReadFile(fx.install + "data/news.txt"), "news");
  // The run could not empty its work folder, so the test removes it once the fault no longer
  // matters.
  std::filesystem::remove_all(fx.system.lastWorkFolder);
}

// Both failures come before any edition is touched, so one fixture and one snapshot serve two
// runs.
TEST(UpdateJob, JobLevelFailuresEndWithTheirCode) {
  UpdateFixture fx("upd_job_early");
  fx.Write();
  const auto before = fx.InstallTree();
  ScriptedFront noWork;
  fx.system.workFolderFails = true;
  EXPECT_EQ(fx.Run(noWork), kUpdateWorkFolderFailed);
  // Without this reset the second run would stop at the work folder again and never reach the
  // pack.
  fx.system.workFolderFails = false;

  std::filesystem::remove(fx.program + "updpack.dat");
  ScriptedFront noPack;
  EXPECT_EQ(fx.Run(noPack), kUpdateUnpackFailed);
  // The detail line gives the full path of the pack that could not be opened.
  EXPECT_NE(FinalPrompt(noPack).find("|Error:" + fx.program + "updpack.dat"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(fx.system.lastWorkFolder));
  EXPECT_EQ(fx.InstallTree(), before);
}

// Each failure gives its code, and the edition is put back as a whole: the
// install folder is as it was before, byte for byte.
TEST(UpdateJob, AFailingEditionIsPutBackWhole) {
  struct Case {
    const char* what;
    int code;
    std::function<void(UpdateFixture&)> setUp;  // before Write
    std::function<void(UpdateFixture&)> spoil;  // after Write
  };
  // Builds a spoil step that arms one file fault. It captures by value because the step is stored
  // in the table and called after this lambda has returned.
  const auto fault = [](FaultOp op, const char* part, size_t budget = 0) {
    return [=](UpdateFixture& fx) { fx.system.files.faults = {{op, part, budget}}; };
  };
  const auto none = [](UpdateFixture&) {};
  const Case cases[] = {
      {"a target that cannot be backed up", kUpdateAccessDenied, none, fault(FaultOp::kRename, "z2_0.sdb")},
      {"a write that fails", kUpdateAccessDenied, none, fault(FaultOp::kWrite, "news.txt", 2)},
      {"a payload read short", kUpdatePayloadDamaged, none, fault(FaultOp::kRead, "velshen4p2.dat", 140)},
      {"a full disk while a book is saved", kUpdateAccessDenied, none, fault(FaultOp::kWrite, "f1_000.jdb", 100)},
      {"a payload name out of the folder", kUpdatePayloadDamaged,
       [](UpdateFixture& fx) {
         fx.payload.push_back({"..\\..\\escaped", "x"});
       },
       none},
      {"an absolute payload name", kUpdatePayloadDamaged,
       [](UpdateFixture& fx) {
         fx.payload.push_back({"\\tmp\\escaped", "x"});
       },
       none},
      {"a truncated payload", kUpdatePayloadDamaged, none,
       [](UpdateFixture& fx) {
         fx.payload.back().name = "data\\news.txt";
         auto image = PayloadImage(fx.payload);
         image.resize(image.size() - 2);
         // The fixture's own payload is switched off so that the shortened image takes its place
         // under the same record name. Packing it anew keeps the pack itself valid, so the run
         // gets past unpacking and fails on the payload.
         fx.packPayload = false;
         fx.extraPackRecords = {{fx.row.payload, image}};
         fx.WritePack();
       }},
      {"a patch name out of the book folder", kUpdateDamagedOrDone,
       [](UpdateFixture& fx) {
         fx.patch.push_back({"..\\data\\z2_0.sdb", {}, {}});
       },
       none},
      {"a missing book", kUpdateDamagedOrDone,
       [](UpdateFixture& fx) {
         // A book named by the patch has to exist even when it has nothing to delete or insert.
         fx.patch.push_back({"f9_000.jdb", {}, {}});
       },
       none},
      {"a key deleted twice", kUpdateDamagedOrDone,
       [](UpdateFixture& fx) {
         // The first deletion removes the key, so the second finds nothing to delete and the patch
         // is refused.
         fx.patch[1].deletions = {{kKeptLow, kKeptHigh}, {kKeptLow, kKeptHigh}};
       },
       none},
      {"a key outside its bucket", kUpdateDamagedOrDone, none,
       [](UpdateFixture& fx) {
         // The first entry's key low word follows the header and the 101 bucket records.
         std::fstream book(fx.install + "joseki/f1_000.jdb", std::ios::in | std::ios::out | std::ios::binary);
         // The offset is 20 header bytes plus 101 records of 6 bytes, which is 626. Changing the
         // key there without moving the entry leaves it in a chain where it doesn't belong.
         book.seekp(20 + 101 * 6);
         book.put(static_cast<char>(kKeptLow + 1));
       }},
      {"a truncated book", kUpdateDamagedOrDone, none,
       [](UpdateFixture& fx) { std::filesystem::resize_file(fx.install + "joseki/f1_000.jdb", 200); }},
      {"a patch that ends inside a list", kUpdateDamagedOrDone, none,
       [](UpdateFixture& fx) {
         auto image = BookPatchImage(fx.patch);
         image.resize(image.size() - 5);
         fx.packPatch = false;
         fx.extraPackRecords = {{fx.row.bookPatch, image}};
         fx.WritePack();
       }},
      {"a RIFF block over the cap", kUpdateNoVoices,
       [](UpdateFixture& fx) { fx.soundDll = ClipContainer(3) + std::string("RIFF\x80\x84\x1e\x00", 8) + "data"; },
       none},
      {"a clip read short", kUpdateNoVoices, none, fault(FaultOp::kRead, "Sound.dll", 300)},
      {"a clip that cannot be written", kUpdateNoVoices, none, fault(FaultOp::kOpenWrite, "b00002.wav")},
      {"a clip that cannot replace the old one", kUpdateNoVoices, none, fault(FaultOp::kRename, "k000.wav")},
      {"a size cache that cannot be removed", kUpdateAccessDenied, none, fault(FaultOp::kRename, "0cache.dat")},
      {"a wrong digest", kUpdateUnpackFailed, none,
       [](UpdateFixture& fx) {
         // Opening for both input and output keeps the existing contents, so one byte changes and
         // the length stays the same.
         std::fstream pack(fx.program + "updpack.dat", std::ios::in | std::ios::out | std::ios::binary);
         pack.seekp(50);
         pack.put('!');
       }},
  };
  for (const Case& c : cases) {
    UpdateFixture fx("upd_job_rollback");
    c.setUp(fx);
    fx.Write();
    c.spoil(fx);
    // Taken after the spoil step, because some of those steps change books in the install folder.
    // The run has to restore that state, not the one Write left.
    const auto before = fx.InstallTree();
    ScriptedFront front;
    EXPECT_EQ(fx.Run(front), c.code) << c.what;
    // Searches for the message instead of comparing the whole prompt, since an error detail may
    // follow it.
    EXPECT_NE(FinalPrompt(front).find(Message(c.code)), std::string::npos) << c.what;
    EXPECT_EQ(fx.InstallTree(), before) << c.what;
    // Catches a payload name that climbed out of the install folder and was written outside it.
    EXPECT_FALSE(std::filesystem::exists(fx.temp.Native("escaped"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(fx.system.lastWorkFolder)) << c.what;
  }
}

// One edition succeeds and the other fails. The job goes on to report both, and the success is not
// undone by the other's failure.
TEST(UpdateJob, SeveralEditionsReportTheFirstFailureAndEveryResult) {
  UpdateFixture fx("upd_job_two");
  fx.Write();
  const std::string second = fx.temp.Native("second") + "/";
  std::filesystem::create_directories(second + "data");
  EditionRow rows[] = {fx.row, {"B", "other", "OTHER", "other.dat", nullptr, nullptr, {}}};
  // The name climbs out of the folder, which makes this payload count as damaged and gives edition
  // B code 11.
  fx.extraPackRecords = {{"other.dat", PayloadImage({{"..\\bad", "x"}})}};
  fx.WritePack();
  fx.system.registered["other"] = second;
  ScriptedFront front;
  EXPECT_EQ(RunUpdate(fx.system, front, rows), kUpdatePayloadDamaged);
  // The failing edition comes first with its code in brackets, followed by one result for each
  // edition in row order: 0 for the first and 11 for B.
  EXPECT_EQ(FinalPrompt(front),
            "prompt 0 " + Message(kUpdatePayloadDamaged) + Utf8(u8"|Error:B (11)|翠嶺将棋４ピコ②: 0|B: 11 -> ok"));
  EXPECT_EQ(ReadFile(fx.install + "data/news.txt"), "news");
}

}  // namespace
