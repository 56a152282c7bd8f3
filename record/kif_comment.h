#pragma once

class OutStream;
class SjString;

// Comments in KIF-family files: one "*" line per line of the comment, which
// the record keeps with its lines joined by CR LF.

// Appends the text of one comment line to comment.
void AppendKifCommentLine(SjString& comment, const char* text);

// Writes the comment as "*" lines, each line trimmed on the right; nothing
// for an empty comment.
void WriteKifComment(OutStream& out, const SjString& comment);
