#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The moves the engine's own book reader finds for a key in a book file;
// nothing when the engine does not load the book. (A file of its own: the
// engine's book types share names with the updater's.)
std::optional<std::vector<uint16_t>> EngineBookMoves(const std::string& path, uint32_t low, uint32_t high);
