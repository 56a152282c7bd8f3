#pragma once

#include <QString>
#include <string>
#include <string_view>

// The system's CP932 text as Qt's strings and back, through the platform's
// one UTF-8 conversion.
QString ToQt(std::string_view cp932);
std::string FromQt(const QString& text);
