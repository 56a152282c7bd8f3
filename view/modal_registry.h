#pragma once
#include <QObject>
#include <QPointer>

// The one modal dialog that WM_CANCEL_MODAL ends from outside (a clock event
// or a time-out); registered for as long as it runs.
class ModalRegistration {
 public:
  explicit ModalRegistration(QObject* dialog);
  ~ModalRegistration();
  ModalRegistration(const ModalRegistration&) = delete;
  ModalRegistration& operator=(const ModalRegistration&) = delete;
  // Posts WM_CANCEL_MODAL to the registered dialog; false when none runs.
  static bool CancelModal();

 private:
  QPointer<QObject> previous_;
};
