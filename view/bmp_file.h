#pragma once

#include <string>

class CDib;

// An image as the bytes of an uncompressed BMP file at its own depth (an
// 8-bit file with its 256-entry colour table), for the tools that make and
// show pictures.
std::string BmpBytes(const CDib& image);
// Writes BmpBytes to a native path; false when the file cannot be written.
bool WriteBmp(const CDib& image, const std::string& nativePath);
