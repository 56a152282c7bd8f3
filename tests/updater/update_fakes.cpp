/*
 * Stands in for the files, the window and the operating system of an update, so that a test can
 * inject failures, script the answers and compare results. FaultyFiles looks through `faults`
 * before it passes a call on to the real files, and wraps a stream whose fault has a byte budget.
 * ScriptedFront takes its answers from queues and logs what it is shown as UTF-8. FakeSystem
 * answers from fields that the test sets.
 */
#include "tests/updater/update_fakes.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text_encoding.h"
#include "updater/sha256.h"
#include "updater/update_codes.h"

namespace {

// The budget covers all reads of the stream together, and a read past it comes back short without
// an error. With a budget of 5, reads of 4 bytes give 4, 1 and then 0.
class LimitedIn final : public InFile {
 public:
  LimitedIn(std::unique_ptr<InFile> in, size_t budget) : in_(std::move(in)), budget_(budget) {}
  size_t Read(void* buffer, size_t n) override {
    const size_t got = in_->Read(buffer, std::min(n, budget_));
    budget_ -= got;
    return got;
  }
  // Still the figure of the real file, so after the budget is spent the caller is told of bytes
  // that Read no longer delivers.
  uint64_t Remaining() override { return in_->Remaining(); }

 private:
  std::unique_ptr<InFile> in_;
  size_t budget_;
};

// Behaves like a disk that fills up: the part that fits is stored, then the call fails. With a
// budget of 5, two writes of 4 bytes leave 5 bytes in the file and the second returns false.
class LimitedOut final : public OutFile {
 public:
  LimitedOut(std::unique_ptr<OutFile> out, size_t budget) : out_(std::move(out)), budget_(budget) {}
  bool Write(const void* data, size_t n) override {
    const size_t fits = std::min(n, budget_);
    budget_ -= fits;
    return out_->Write(data, fits) && fits == n;
  }
  bool Close() override { return out_->Close(); }

 private:
  std::unique_ptr<OutFile> out_;
  size_t budget_;
};

std::string Utf8Log(const std::string& cp932) {
  std::string text = Cp932ToUtf8(cp932);
  // Each pass removes one "\r\n" and puts none back, so the loop ends and a log entry stays on one
  // line.
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "|");
  return text;
}

}  // namespace

// The first matching fault wins, and the match is a plain substring: "a.dat" also hits
// "a.dat.bak", and an empty pathPart hits every path. The pointer leads into `faults`, so it is
// good only until that vector changes.
const Fault* FaultyFiles::Find(FaultOp op, const std::string& path) const {
  for (const Fault& f : faults) {
    if (f.op == op && path.find(f.pathPart) != std::string::npos) return &f;
  }
  return nullptr;
}

std::unique_ptr<InFile> FaultyFiles::OpenRead(const std::string& path) {
  if (Find(FaultOp::kOpenRead, path)) return nullptr;
  auto in = real_.OpenRead(path);
  // The test of `in` keeps a file that failed to open as nullptr instead of hiding it in a
  // wrapper.
  if (const Fault* f = Find(FaultOp::kRead, path); in && f)
    return std::make_unique<LimitedIn>(std::move(in), f->budget);
  return in;
}

std::unique_ptr<OutFile> FaultyFiles::OpenWrite(const std::string& path) {
  // Checked before the real open, so an injected failure leaves the file on disk as it was.
  if (Find(FaultOp::kOpenWrite, path)) return nullptr;
  auto out = real_.OpenWrite(path);
  if (const Fault* f = Find(FaultOp::kWrite, path); out && f) {
    return std::make_unique<LimitedOut>(std::move(out), f->budget);
  }
  return out;
}

bool FaultyFiles::Rename(const std::string& from, const std::string& to) {
  // Either end of the rename can trigger the fault, so a pathPart of ".bak" stops renames to a
  // backup as well as from one.
  if (Find(FaultOp::kRename, from) || Find(FaultOp::kRename, to)) return false;
  return real_.Rename(from, to);
}

bool FaultyFiles::Remove(const std::string& path) {
  if (Find(FaultOp::kRemove, path)) return false;
  return real_.Remove(path);
}

bool FaultyFiles::CreateFolder(const std::string& path, bool& created) {
  if (Find(FaultOp::kCreateFolder, path)) return false;
  return real_.CreateFolder(path, created);
}

void ScriptedFront::SetStepMark(int step, StepMark mark) {
  log.push_back("step " + std::to_string(step) + " " + Cp932ToUtf8(StepMarkText(mark)));
}

void ScriptedFront::SetEditionName(const std::string& name) { log.push_back("edition " + Utf8Log(name)); }

// Only the two waiting modes use up an entry of `buttons`; any other mode is logged and returns 0.
// A script therefore needs entries for the waiting prompts alone, up to the last one that is not
// OK.
int ScriptedFront::ShowPrompt(const std::string& text, int mode) {
  std::string line = "prompt " + std::to_string(mode) + " " + Utf8Log(text);
  int button = 0;
  if (mode == kPromptOk || mode == kPromptOkCancel) {
    button = kButtonOk;
    if (!buttons.empty()) {
      button = buttons.front();
      buttons.pop_front();
    }
    line += button == kButtonOk ? " -> ok" : " -> cancel";
  }
  log.push_back(line);
  return button;
}

std::optional<std::string> ScriptedFront::AskExecutable(const std::string& filterLabel, const std::string& pattern) {
  log.push_back("ask " + Utf8Log(filterLabel) + " " + pattern);
  // An empty queue and a queued nullopt both count as Cancel.
  if (picks.empty()) return std::nullopt;
  auto pick = picks.front();
  picks.pop_front();
  return pick;
}

std::vector<std::string> ScriptedFront::Lines(const std::string& prefix) const {
  std::vector<std::string> lines;
  std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
               [&](const std::string& l) { return l.starts_with(prefix); });
  return lines;
}

int FakeSystem::ProgramFolder(std::string& folder) {
  folder = programFolder;
  return kUpdateDone;
}

bool FakeSystem::MakeWorkFolder(std::string& folder) {
  if (workFolderFails) return false;
  std::string pattern = tempRoot + "/vlupdXXXXXX";
  // mkdtemp replaces the X's in place, so `pattern` must be a writable string and holds the real
  // name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return false;
  folder = lastWorkFolder = pattern + "/";
  return true;
}

int FakeSystem::RegisteredFolder(const std::string& executable, std::string& folder, std::string& detail) {
  const auto it = registered.find(executable);
  if (it == registered.end()) {
    detail = "No such file or directory";
    return kUpdateEditionNotFound;
  }
  folder = it->second;
  return kUpdateDone;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  // `old_` stays unset if the variable did not exist, which lets the destructor tell that from an
  // empty value. The old text is copied before setenv, which may invalidate the pointer from
  // getenv.
  if (const char* old = getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

// A file that cannot be opened reads as empty, so a comparison with "" does not prove that it
// exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> FolderTree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      // The closing slash keeps a folder distinct from a file of the same name.
      tree[name + "/"] = "";
      continue;
    }
    const Sha256Digest digest = Sha256(ReadFile(entry.path().string()));
    static const char kHex[] = "0123456789abcdef";
    std::string& hex = tree[name];
    // Eight digest bytes become 16 hex digits, high half first: 0x3f is added as "3f".
    for (int i = 0; i < 8; ++i) hex += {kHex[digest[i] >> 4], kHex[digest[i] & 15]};
  }
  return tree;
}
