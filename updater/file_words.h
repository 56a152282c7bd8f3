#pragma once

#include <cstdint>

#include "updater/file_system.h"

// Little-endian numbers of the update files, low byte first. A read past the
// end gives 0xFF for every missing byte and returns false, so that a reader
// can refuse a file that ends early.
bool FileReadU8(InFile& file, uint8_t& value);
bool FileReadU16(InFile& file, uint16_t& value);
bool FileReadU32(InFile& file, uint32_t& value);
bool FileWriteU8(OutFile& file, uint8_t value);
bool FileWriteU16(OutFile& file, uint16_t value);
bool FileWriteU32(OutFile& file, uint32_t value);
