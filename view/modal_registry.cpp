/*
 * Keeps one registration for the whole program in a function-local static; its QPointer turns null
 * when the dialog is destroyed, so a dead dialog counts as none.
 */
#include "view/modal_registry.h"

#include "app/private_message.h"
#include "view/private_event.h"

namespace {

modal_registry::Entry& Registered() {
  static modal_registry::Entry entry;
  return entry;
}

}  // namespace

namespace modal_registry {

void Register(QObject* dialog, uint32_t start, int durationMs) { Registered() = {dialog, start, durationMs}; }

bool Unregister(QObject* dialog) {
  Entry& r = Registered();
  if (r.dialog.isNull() || r.dialog != dialog) return false;
  r = {};
  return true;
}

bool Any() { return !Registered().dialog.isNull(); }

bool Cancel() {
  Entry& r = Registered();
  if (r.dialog.isNull()) return false;
  PostPrivateMessage(r.dialog, private_message::WM_CANCEL_MODAL);
  // Cleared at once, so a second Cancel before the message arrives returns false.
  r = {};
  return true;
}

bool TimedOut(uint32_t now) {
  const Entry& r = Registered();
  // The unsigned difference survives a wrap of the clock: from 0xFFFFFF00 to 0x100 is 512 ms.
  return r.durationMs > 0 && !r.dialog.isNull() && now - r.start >= static_cast<uint32_t>(r.durationMs);
}

}  // namespace modal_registry

ModalRegistration::ModalRegistration(QObject* dialog, uint32_t start, int durationMs) : previous_(Registered()) {
  modal_registry::Register(dialog, start, durationMs);
}

// Restores even after Cancel has emptied the entry, so nested registrations must end in reverse
// order.
ModalRegistration::~ModalRegistration() { Registered() = previous_; }
