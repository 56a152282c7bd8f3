// render_board: composes the board the way the view does and writes it.
//   render_board [--data DIR] [--size WxH] [--design N] [--pieces N]
//     [--depth 8|16|24|32] (--sfen SFEN | --kifu FILE [--ply N]) [--flip]
//     [--blind MASK] [--names SENTE,GOTE]
//     [--clock SIDE:MODE:MOCHI:BYOU:KOURYO:LAST:REMAIN:LEFT]...
//     [--mark FILE,RANK,TYPE]... [--out OUT.bmp]
// It prints the geometry, so that a script can find every square and hand
// cell in the picture:
//   layout I piece S origin X Y board X Y W H square W H
//   hand lower|upper TYPE COUNT X Y W H     (each drawn cell's extent)
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/board_design.h"
#include "platform/native_path.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "record/kyokumen.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/kifu_files.h"
#include "view/bmp_file.h"
#include "view/shogi_view_base.h"

namespace {

// ParseArguments admits file and rank from 1 to 9 and type from 0 to 2 before a Mark is stored, so
// main converts to view columns and rows without checking again.
struct Mark {
  int file, rank, type;
};

// The defaults double as "not given" marks: an empty dataDir selects the install folder, ply -1
// the end of the main line, and an empty out means no picture is written. In names and clocks,
// index 0 is sente and index 1 gote; names hold CP932 text.
struct Options {
  std::string dataDir;
  int width = 640, height = 480;
  int design = 0, pieces = 0, depth = 32;
  std::optional<std::string> sfen, kifu;
  int ply = -1;
  bool flip = false;
  int blind = 0;
  std::string names[2];
  std::optional<ClockSetting> clocks[2];
  std::vector<Mark> marks;
  std::string out;
};

// Returns the exit status 2, so that main can end with "return Usage(...)". Failures after the
// arguments are accepted exit with 1 instead.
int Usage(const std::string& message) {
  std::fprintf(stderr, "render_board: %s\n", message.c_str());
  std::fprintf(
      stderr,
      "usage: render_board [--data DIR] [--size WxH] [--design N] [--pieces N] [--depth 8|16|24|32]\n"
      "  (--sfen SFEN | --kifu FILE [--ply N]) [--flip] [--blind MASK] [--names SENTE,GOTE]\n"
      "  [--clock SIDE:MODE:MOCHI:BYOU:KOURYO:LAST:REMAIN:LEFT]... [--mark FILE,RANK,TYPE]... [--out OUT.bmp]\n");
  return 2;
}

// Integers separated by `separator`, all of them or nothing.
std::optional<std::vector<int>> Integers(const std::string& text, char separator, std::size_t count) {
  std::vector<int> values;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    char* end = nullptr;
    // Base 0 lets strtol take hexadecimal and octal too, so "0x10" gives 16 and "010" gives 8.
    const long value = std::strtol(part.c_str(), &end, 0);
    // The test for an empty part is needed because strtol stops at once on an empty string, where
    // *end is already the terminator, and "1,,2" would otherwise read as 1, 0, 2.
    if (part.empty() || *end != '\0') return std::nullopt;
    values.push_back(static_cast<int>(value));
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// The comma only serves to refuse lists: "5" is one part and passes, "5,6" splits into two and
// fails the count.
std::optional<int> Integer(const std::string& text) {
  const auto values = Integers(text, ',', 1);
  return values ? std::optional<int>((*values)[0]) : std::nullopt;
}

// SIDE:MODE:MOCHI:BYOU:KOURYO:LAST:REMAIN:LEFT with SIDE sente or gote.
bool ParseClock(const std::string& text, Options& options) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::string side = text.substr(0, colon);
  // The side's name is cut off first because Integers accepts nothing but numbers; the seven left
  // must all be present, in the order assigned below.
  const auto v = Integers(text.substr(colon + 1), ':', 7);
  if (!v || (side != "sente" && side != "gote")) return false;
  ClockSetting clock;
  clock.mode = (*v)[0];
  clock.mochi = (*v)[1];
  clock.byou = (*v)[2];
  clock.kouryo = (*v)[3];
  clock.last = (*v)[4];
  clock.remain = (*v)[5];
  clock.kouryoLeft = (*v)[6];
  // The comparison gives the index, false for sente (0) and true for gote (1). A second --clock
  // for the same side replaces the first.
  options.clocks[side == "gote"] = clock;
  return true;
}

// The field of an option that takes a number, or null.
int* NumberOption(const std::string& arg, Options& o) {
  if (arg == "--design") return &o.design;
  if (arg == "--pieces") return &o.pieces;
  if (arg == "--depth") return &o.depth;
  if (arg == "--ply") return &o.ply;
  if (arg == "--blind") return &o.blind;
  return nullptr;
}

// The arguments, or a message for a bad one.
std::optional<std::string> ParseArguments(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The flag has to be handled before the value is fetched, since the options below each consume
    // the argument after them.
    if (arg == "--flip") {
      o.flip = true;
      continue;
    }
    if (i + 1 >= argc) return arg + " needs a value";
    const std::string value = argv[++i];
    std::optional<int> number;
    if (arg == "--data") {
      o.dataDir = value;
    } else if (arg == "--size") {
      const auto v = Integers(value, 'x', 2);
      if (!v || (*v)[0] < 1 || (*v)[1] < 1 || (*v)[0] > 8192 || (*v)[1] > 8192) return "bad size " + value;
      o.width = (*v)[0];
      o.height = (*v)[1];
    } else if (int* target = NumberOption(arg, o)) {
      number = Integer(value);
      // Refusing negative numbers keeps -1 free as the "no ply given" value of Options::ply.
      if (!number || *number < 0) return "bad number for " + arg + ": " + value;
      if (arg == "--depth" && *number != 8 && *number != 16 && *number != 24 && *number != 32)
        return "bad depth " + value;
      *target = *number;
    } else if (arg == "--sfen") {
      o.sfen = value;
    } else if (arg == "--kifu") {
      o.kifu = value;
    } else if (arg == "--names") {
      // The split is at the first comma, so "A,B,C" names sente "A" and gote "B,C". Either half
      // may be empty.
      const std::size_t comma = value.find(',');
      if (comma == std::string::npos) return "--names needs SENTE,GOTE";
      o.names[0] = Utf8ToCp932(value.substr(0, comma));
      o.names[1] = Utf8ToCp932(value.substr(comma + 1));
    } else if (arg == "--clock") {
      if (!ParseClock(value, o)) return "bad clock " + value;
    } else if (arg == "--mark") {
      const auto v = Integers(value, ',', 3);
      if (!v || (*v)[0] < 1 || (*v)[0] > 9 || (*v)[1] < 1 || (*v)[1] > 9 || (*v)[2] < 0 || (*v)[2] > 2) {
        return "bad mark " + value;
      }
      o.marks.push_back({(*v)[0], (*v)[1], (*v)[2]});
    } else if (arg == "--out") {
      o.out = value;
    } else {
      return "unknown argument " + arg;
    }
  }
  // Equal has_value() results mean that both sources were given or neither was; exactly one is
  // required, and ReadPosition relies on that when it dereferences kifu.
  if (o.sfen.has_value() == o.kifu.has_value()) return "give one of --sfen and --kifu";
  if (o.ply >= 0 && !o.kifu) return "--ply goes with --kifu";
  return std::nullopt;
}

// Fills position from whichever source was given. On failure it returns false with the reason in
// error, which main prints after converting it from CP932.
bool ReadPosition(const Options& o, Kyokumen& position, std::string& error) {
  if (o.sfen) return devkit::ParseSfen(*o.sfen, position, &error);
  KifuSession session;
  if (!LoadKifuFile(*o.kifu, session, error)) return false;
  const Kifu& kifu = session.kifu;
  const SashiteNode* move = kifu.SashiteAt(o.ply < 0 ? kifu.MainLineTesuu() : o.ply);
  if (!move) {
    error = "the record has no ply " + std::to_string(o.ply);
    return false;
  }
  // A node without a position after it, a null "to", falls back to the start position of the
  // record.
  position = move->to ? move->to->kyokumen : kifu.StartKyokumen()->kyokumen;
  return true;
}

void PrintGeometry(const CShogiViewBase& view) {
  const DibRect board = view.BoardRect();
  const DibRect square = view.SquareRect(0, 0);
  std::printf("layout %d piece %d origin %d %d board %d %d %d %d square %d %d\n", view.LayoutIndex(), view.PieceSize(),
              view.OriginX(), view.OriginY(), board.x, board.y, board.width, board.height, square.width, square.height);
  // The leading blank fills index 0, so that types 1 to 7 pick their letter directly: 1 gives P, 7
  // gives R.
  static const char kTypes[] = " PLNSGBR";
  for (int side = 0; side < 2; ++side) {
    for (int type = 1; type <= 7; ++type) {
      const DibRect hit = view.HitRect(side, type);
      // An empty extent means there is no cell to report, so a script sees no line for that type
      // rather than one with a zero size.
      if (hit.IsEmpty()) continue;
      std::printf("hand %s %c %d %d %d %d %d\n", side == 0 ? "lower" : "upper", kTypes[type],
                  view.HandCount(side, type), hit.x, hit.y, hit.width, hit.height);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const auto error = ParseArguments(argc, argv, o)) return Usage(*error);
  // This must precede the QGuiApplication, which chooses its platform plugin while it is
  // constructed. The last argument 0 keeps a value already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A count of 1 shows Qt the program name alone and keeps this tool's options away from it. Qt
  // holds the count by reference, so the variable has to live as long as app.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);

  std::string folder;
  if (o.dataDir.empty()) {
    folder = InstallFolder().value_or("");
  } else {
    std::string dir = o.dataDir;
    // back() needs a non-empty string, which the branch guarantees. The closing slash matters
    // because file names are later appended to folder with nothing between.
    if (dir.back() != '/') dir += '/';
    folder = SystemPath(dir).value_or("");
  }
  if (folder.empty()) return Usage("the install folder has no usable path");
  Kyokumen position;
  std::string error;
  if (!ReadPosition(o, position, error)) {
    std::fprintf(stderr, "render_board: %s\n", Cp932ToUtf8(error).c_str());
    return 1;
  }
  BoardDesign design;
  if (!design.Load(folder + "data\\configP2.dat")) {
    std::fprintf(stderr, "render_board: %sdata/configP2.dat cannot be read\n", NativePath(folder).c_str());
    return 1;
  }
  CShogiViewBase view(design, folder, {o.depth, o.depth == 8});
  if (!view.InitRenderer(o.design, o.pieces)) {
    std::fprintf(stderr, "render_board: the pictures of design %d and piece set %d do not load at %d bits\n", o.design,
                 o.pieces, o.depth);
    return 1;
  }
  if (o.flip) view.FlipBoard(1);
  // The cast passes on the low eight bits of the mask, so 0x101 arrives as 1.
  view.SetBlindMask(static_cast<uint8_t>(o.blind));
  view.SetPlayerNames(o.names[0].c_str(), o.names[1].c_str());
  ClockSetting clocks[2];
  // A side without --clock gets a default ClockSetting, because DrawClockPanels is handed an entry
  // for both sides.
  for (int side = 0; side < 2; ++side) clocks[side] = o.clocks[side].value_or(ClockSetting{});
  if (!view.ResizeBoard(o.width, o.height)) {
    std::fprintf(stderr, "render_board: the pictures for %d x %d do not load\n", o.width, o.height);
    return 1;
  }
  view.SetPosition(position);
  view.DrawClockPanels(2, clocks);
  view.DrawNamePlates();
  for (const Mark& m : o.marks) {
    // Files count from the right and view columns from the left, so an upright board mirrors the
    // file and a flipped one mirrors the rank. File 7, rank 6 becomes column 2, row 5 upright, and
    // column 6, row 3 when flipped.
    const bool upright = view.FirstPlayerAtBottom();
    view.DrawSquare(upright ? 9 - m.file : m.file - 1, upright ? m.rank - 1 : 9 - m.rank, m.type);
  }
  // The geometry is printed before the picture is written, so a script gets it without --out as
  // well, and even when writing fails.
  PrintGeometry(view);
  if (!o.out.empty() && !WriteBmp(view.WorkImage(), o.out)) {
    std::fprintf(stderr, "render_board: cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
