/*
 * Hands each message to one ToastView, which queues and times them, and makes a new view when the
 * old one is gone or about to be destroyed.
 */
#include "platform/backend/desktop/overlays/DesktopToast.h"

#include "platform/backend/desktop/overlays/ToastView.h"

namespace Engine::System {

void DesktopToast::Show(const std::string& message) {
    ToastView* view = view_.Get();
    if (!view || view->IsMarkedForDestroy()) {
        view = ToastView::Create(overlay_.Root(), kSeconds);
        view_ = view;
    }
    view->Enqueue(message);
}

}  // namespace Engine::System
