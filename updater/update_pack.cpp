/*
 * Builds and reads the update pack as one image in memory. ReadPack loads the whole file and hands
 * it to ParsePack, which checks the magic, then the digest, and only then walks the records. A
 * single bad record discards the result, so a caller gets the full list or nothing.
 */
#include "updater/update_pack.h"

#include <cstring>
#include <set>

#include "updater/sha256.h"
#include "updater/update_names.h"

namespace {

constexpr std::string_view kMagic("VLUPDPK\x01", 8);
constexpr size_t kDigestBytes = 32;
constexpr size_t kNameBytes = sizeof(PayloadHeader::name);

uint32_t GetU32(std::string_view bytes) {
  uint32_t value = 0;
  // Starts at the highest byte: 2C 01 00 00 gives 300. The cast keeps bytes above 7F from being
  // sign-extended.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
  return value;
}

}  // namespace

std::string PackImage(const std::vector<PackRecord>& records) {
  const std::string body = PayloadImage(records);
  const Sha256Digest digest = Sha256(body);
  return std::string(kMagic) + std::string(digest.begin(), digest.end()) + body;
}

std::optional<std::vector<PackRecord>> ParsePack(std::string_view image) {
  // The size test comes first because substr throws when its start lies past the end.
  if (image.size() < kMagic.size() + kDigestBytes || image.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::string_view body = image.substr(kMagic.size() + kDigestBytes);
  const Sha256Digest digest = Sha256(body);
  if (std::memcmp(digest.data(), image.data() + kMagic.size(), kDigestBytes) != 0) return std::nullopt;
  std::vector<PackRecord> records;
  std::set<std::string> names;
  for (size_t pos = 0; pos < body.size();) {
    if (body.size() - pos < kPayloadHeaderBytes) return std::nullopt;
    const std::string_view field = body.substr(pos, kNameBytes);
    const auto length = static_cast<int32_t>(GetU32(body.substr(pos + kNameBytes, 4)));
    pos += kPayloadHeaderBytes;
    // After the header, pos is at most body.size(), so the subtraction cannot wrap. In a body of
    // 100 bytes the first record may hold up to 36.
    if (length < 0 || static_cast<size_t>(length) > body.size() - pos) return std::nullopt;
    const auto plain = PlainFileName(field);
    // A repeated name would make Unpack write one file over another.
    if (!plain || !names.insert(*plain).second) return std::nullopt;
    // Reads up to the NUL, which PlainFileName has already found inside the field.
    records.push_back({std::string(field.data()), std::string(body.substr(pos, static_cast<size_t>(length)))});
    pos += static_cast<size_t>(length);
  }
  return records;
}

std::optional<std::vector<PackRecord>> ReadPack(FileSystem& files, const std::string& path) {
  const auto in = files.OpenRead(path);
  if (!in) return std::nullopt;
  std::string image(in->Remaining(), '\0');
  if (in->Read(image.data(), image.size()) != image.size() || in->Remaining() != 0) return std::nullopt;
  return ParsePack(image);
}
