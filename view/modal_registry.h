#pragma once
#include <QObject>
#include <QPointer>
#include <cstdint>

// The one modal dialog that WM_CANCEL_MODAL ends from outside (a clock event,
// an engine answer or a time-out). A timed registration also ends it once its
// duration has passed, checked on the view's timer ticks (TimedOut).
namespace modal_registry {

struct Entry {
  QPointer<QObject> dialog;
  uint32_t start = 0;
  int durationMs = 0;  // timed when above 0
};

// The dialog becomes the registered one; with a duration above 0 it is timed
// from `start` (the millisecond clock).
void Register(QObject* dialog, uint32_t start = 0, int durationMs = 0);
// Forgets the dialog when it is the registered one; false otherwise.
bool Unregister(QObject* dialog);
bool Any();
// The registered dialog is posted WM_CANCEL_MODAL and forgotten. False when
// none was registered.
bool Cancel();
// Whether a timed registration has run for its duration at `now`.
bool TimedOut(uint32_t now);

}  // namespace modal_registry

// Registers a dialog for as long as it runs; the registration it replaced
// comes back afterwards.
class ModalRegistration {
 public:
  explicit ModalRegistration(QObject* dialog, uint32_t start = 0, int durationMs = 0);
  ~ModalRegistration();
  ModalRegistration(const ModalRegistration&) = delete;
  ModalRegistration& operator=(const ModalRegistration&) = delete;
  // Posts WM_CANCEL_MODAL to the registered dialog; false when none runs.
  static bool CancelModal() { return modal_registry::Cancel(); }

 private:
  modal_registry::Entry previous_;
};
