/*
 * Builds the surroundings of a user store for the tests and fills settings with repeatable values.
 * The context fixes the install folder, memory size and date, so these don't vary with the machine
 * or the day. FillStoredFields draws from one generator, so a seed gives the same settings each
 * time. StoreText turns a whole profile into text, so that two states of a store can be compared
 * at once.
 */
#pragma once

// A user store over an in-memory profile, and settings with a value of
// their own in every stored field.

#include <cstdint>
#include <span>
#include <string>

#include "app/app_settings.h"
#include "app/user_store.h"
#include "platform/profile_store.h"
#include "platform/profile_text.h"
#include "platform/sj_literal.h"

namespace user_store_test {

inline constexpr int kPhysicalMemoryMb = 1024;
// A date is packed as day + 33 * (month + 13 * year): 12 May 2026 gives 12 + 33 * 26343 = 869331.
// Dividing by 33 and then by 13 gives the parts back as remainders and quotient.
inline constexpr int kToday = 12 + 33 * (5 + 13 * 2026);

inline UserStore::Context TestContext(std::string installFolder = "\\nonexistent\\install\\") {
  return {std::move(installFolder), kPhysicalMemoryMb, [] { return kToday; }};
}

inline std::string StoreText(const ProfileStore& store) { return FormatProfile(store.Root()); }

namespace detail {

class Numbers {
 public:
  explicit Numbers(int seed) : next_(seed) {}
  // Unsigned arithmetic wraps at 32 bits, and the shift leaves at most 24 bits, so the value is
  // never negative before the remainder is taken. Seed 1 gives 1103527590, shifted 4310654, and
  // with modulus 1000 the result 654.
  int Next(int modulus) { return static_cast<int>((next_ = next_ * 1103515245u + 12345u) >> 8) % modulus; }
  template <typename T>
  void Fill(std::span<T> values, int modulus, int offset = 0) {
    for (T& v : values) v = static_cast<T>(Next(modulus) + offset);
  }
  template <typename T, std::size_t N>
  void FillAll(T (&values)[N], int modulus, int offset = 0) {
    Fill(std::span<T>(reinterpret_cast<T*>(values), sizeof values / sizeof(T)), modulus, offset);
  }

 private:
  uint32_t next_;
};

// U must be the innermost element type, because the count is the whole size divided by the size of
// U.
template <typename U, typename T>
std::span<U> Flat(T& array) {
  return {reinterpret_cast<U*>(&array), sizeof array / sizeof(U)};
}

}  // namespace detail

// Every stored field of the settings set to a value that no default has;
// the numbers differ from field to field and with the seed.
inline void FillStoredFields(AppSettings& s, int seed) {
  using detail::Flat;
  // The draws form one sequence, so a field added in the middle changes the later values for the
  // same seed.
  detail::Numbers n(seed);
  for (int* field : {&s.komaType, &s.designNo, &s.hintLevel, &s.kifuSpeed, &s.animationSpeed, &s.fontPoint,
                     &s.byoYomiType, &s.jishogiType}) {
    *field = 1000 + n.Next(1000);
  }
  // From 9 to 991: above the default of 8 and below the memory size less 32.
  s.ktsumeHeapSize = 9 + n.Next(kPhysicalMemoryMb - 32 - 9);
  s.machineSpeed = n.Next(100000);
  for (int* flag : {&s.showRange, &s.autoMenu, &s.tellOute, &s.animGame, &s.animPlay, &s.animEdit, &s.sakiyomi,
                    &s.kansou, &s.onePointTsume, &s.warningSound0, &s.warningSound1}) {
    *flag = n.Next(2);
  }
  n.FillAll(s.soundFlags, 2);
  s.kifuFolder = "C:\\棋譜\\"_sj + std::to_string(seed);
  for (int& date : s.certificateDates) date = n.Next(3) == 0 ? 0 : 1 + n.Next(1000000);
  s.kansho = {n.Next(2), "kifu\\a" + std::to_string(seed) + ".kif", n.Next(2), "tsume\\b.kif"};
  n.FillAll(s.normalGame.data, 100, -10);
  // These two overwrite what FillAll just put there, keeping them to 0 or 1.
  s.normalGame.data[10] = n.Next(2);
  s.normalGame.data[11] = n.Next(2);

  TaikaiRecord& t = s.taikai;
  n.FillAll(t.dialog, 50, 2);
  n.Fill(Flat<int>(t.score), 1000, -5);
  n.Fill(Flat<int8_t>(t.tdata), 256, -128);
  n.Fill(Flat<uint8_t>(t.twintab), 256);
  n.Fill(Flat<int>(t.mdata), 1000, 2);
  n.Fill(Flat<int8_t>(t.mplayer), 256, -128);
  n.Fill(Flat<uint8_t>(t.mwintab), 256);

  s.nanaban.opp = 1 + n.Next(6);
  n.Fill(Flat<int8_t>(s.nanaban.score), 256, -128);
  n.Fill(Flat<int8_t>(s.nanaban.tscore), 256, -128);

  n.FillAll(s.akgDojo.rank, 14);
  n.FillAll(s.akgDojo.games, 1000, 1);
  n.FillAll(s.akgDojo.recent, 4096);
  n.Fill(Flat<int>(s.akgDojo.rows), 100000, 1);
  s.blindLevel = {2 + n.Next(10), 1 + n.Next(10)};

  JosekiDojoRecord& j = s.josekiDojo;
  j.strategy = 1;
  j.timeMode = 1;
  j.replayAtStart = 0;
  j.levelChoice = 1;
  n.Fill(Flat<int>(j.lastSide), 2);
  n.Fill(Flat<int>(j.panelState), 4);
  n.Fill(Flat<int>(j.results), 100000, -3);

  n.FillAll(s.nintei.data, 1000, 1);
  n.Fill(Flat<int>(s.nintei.score), 1000, 1);
  s.tsumeDojo.level = 1 + n.Next(100);
  n.FillAll(s.tsumeDojo.result, 256);
  n.FillAll(s.daidougi.data, 1000000, -500000);
  n.FillAll(s.daidougi.result, 256);
  n.FillAll(s.analysis.data, 1000, 1000);
  // Both defaults are 1, so 0 is the value that differs.
  s.analysis.data[4] = 0;
  s.analysis.data[5] = 0;
}

}  // namespace user_store_test
