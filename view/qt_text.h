#pragma once

// The system's CP932 text in and out of Qt's widgets.

#include <QString>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

inline QString QtText(std::string_view cp932) { return QString::fromStdString(Cp932ToUtf8(cp932)); }
inline std::string SystemText(const QString& text) { return Utf8ToCp932(text.toStdString()); }
