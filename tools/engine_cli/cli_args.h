#pragma once

#include <optional>
#include <string>
#include <vector>

// Argument reading shared by the engine-cli commands. A bad argument ends
// the command with a message on stderr and status 2.
namespace cli {

constexpr int kBadArguments = 2;

// Prints "engine-cli: <message>" and the usage; returns kBadArguments.
int Usage(const std::string& message);

// A whole decimal number within [low, high].
std::optional<int> Number(const std::string& text, int low, int high);

// Walks a command's arguments; every option's value is checked where it is read.
class Args {
 public:
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}
  bool Done() const { return i_ >= args_.size(); }
  const std::string& Next() { return args_[i_++]; }
  // The value after option `name`, or nothing (and the error set) when it is missing.
  std::optional<std::string> Value(const std::string& name);
  std::optional<int> NumberValue(const std::string& name, int low, int high);
  // Every argument up to the next one that starts with "--".
  std::vector<std::string> Words();
  const std::string& error() const { return error_; }

 private:
  std::vector<std::string> args_;
  size_t i_ = 0;
  std::string error_;
};

}  // namespace cli
