/*
 * Answers each message box with IDOK, keeping a count and only the latest text, while MessageDlg
 * answers 1 without being counted.
 */
#pragma once
#include <string>

#include "tools/document/cancelling_dialogs.h"

// Counts the messages; every other dialog is cancelled.
class CountingDialogs : public CancellingDialogs {
 public:
  int MessageBox(const MessageBoxRequest& request) override {
    last = request.text;
    ++messages;
    return IDOK;
  }
  int MessageDlg(const std::string&, const std::string&, const std::string&) override { return 1; }
  int messages = 0;
  std::string last;
};
