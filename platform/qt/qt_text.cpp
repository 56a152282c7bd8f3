/*
 * Carries text between CP932 and QString in both directions, with UTF-8 as the step between.
 */
#include "platform/qt/qt_text.h"

#include "platform/text_encoding.h"

QString ToQt(std::string_view cp932) {
  const std::string utf8 = Cp932ToUtf8(cp932);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQt(const QString& text) { return Utf8ToCp932(text.toStdString()); }
