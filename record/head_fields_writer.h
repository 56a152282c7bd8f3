#pragma once

class Kifu;
class OutStream;

// How a text format writes a record's date, title and event: what starts
// each of its head lines ("" for KIF, a comment mark for others) and the key
// of each field.
struct HeadFieldKeys {
  const char* lineStart;
  const char* date;
  const char* title;
  const char* event;
};

// Writes the date, title and event lines (each only when not empty), then
// every extra header pair as "key：value", each line after keys.lineStart.
void WriteHeadFields(OutStream& out, const Kifu& kifu, const HeadFieldKeys& keys);
