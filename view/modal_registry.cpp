#include "view/modal_registry.h"

#include "app/private_message.h"
#include "view/private_event.h"

namespace {
QPointer<QObject>& Registered() {
  static QPointer<QObject> dialog;
  return dialog;
}
}  // namespace

ModalRegistration::ModalRegistration(QObject* dialog) : previous_(Registered()) { Registered() = dialog; }

ModalRegistration::~ModalRegistration() { Registered() = previous_; }

bool ModalRegistration::CancelModal() {
  if (Registered().isNull()) return false;
  PostPrivateMessage(Registered(), private_message::WM_CANCEL_MODAL);
  return true;
}
