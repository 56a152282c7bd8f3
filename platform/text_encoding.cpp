#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <stdexcept>

#include "platform/cp932_char.h"
#include "platform/sj_literal.h"

namespace {

// Bytes of the character (or of the malformed byte) at the front of a
// non-empty UTF-8 text.
std::size_t Utf8CharLength(std::string_view text) { return sj_detail::DecodeUtf8(text).length; }

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert to CP932 and back");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts the whole input, putting '?' in place of every piece that
  // charLength marks off where iconv stops.
  std::string Run(std::string_view in, std::size_t (*charLength)(std::string_view)) {
    std::string out;
    out.reserve(in.size() + in.size() / 2);
    char buffer[512];
    while (!in.empty()) {
      char* inPtr = const_cast<char*>(in.data());  // iconv's interface is not const-correct
      std::size_t inLeft = in.size();
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const bool stopped = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1);
      out.append(buffer, outPtr);
      in.remove_prefix(in.size() - inLeft);
      if (stopped && errno != E2BIG) {
        out += '?';
        in.remove_prefix(charLength(in));
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::size_t Cp932CharLength(std::string_view text) {
  return IsCp932LeadByte(text[0]) && text.size() >= 2 && IsCp932TrailByte(text[1]) ? 2 : 1;
}

std::string Cp932ToUtf8(std::string_view cp932) { return Converter("UTF-8", "CP932").Run(cp932, Cp932CharLength); }

std::string Utf8ToCp932(std::string_view utf8) { return Converter("CP932", "UTF-8").Run(utf8, Utf8CharLength); }
