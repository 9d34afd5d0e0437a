/*
 * Makes popups from a template on the nearest canvas and opens them, doing nothing where there is
 * no canvas. The host is looked up once and kept.
 */
#include "shell/widgets/PopupOpener.h"

#include "shell/widgets/PlayPopup.h"

namespace Velloran::Fizzlark {

void PopupOpener::OpenPopup() {
    Canvas* host = HostCanvas();
    if (!host) return;
    const Node* existing = host->GetNode().FindChild(popupPrefab.name + "(Clone)");
    if (existing && existing->IsActive()) return;

    if (auto* popup = CreatePopup(*host).Get<Popup>()) {
        popup->destroyOnClose = true;
        popup->Open();
    }
}

Canvas* PopupOpener::HostCanvas() {
    if (!canvas) canvas = GetNode().GetInParents<Canvas>();
    return canvas.Get();
}

Node& PopupOpener::CreatePopup(Canvas& host) const {
    Node& popup = host.GetNode().Instantiate(popupPrefab);
    popup.SetActive(true);
    // Zeroed only after activation, since `PopupAnimator::OnCreate` takes the scale that it finds
    // as the one to grow to.
    popup.SetLocalScale(0);
    return popup;
}

void PlayPopupOpener::OpenPopup() {
    Canvas* host = HostCanvas();
    if (!host) return;
    const Ref<PlayPopup> popup = CreatePopup(*host).Get<PlayPopup>();
    popup->Open();
    popup->SetAchievedStars(starsObtained);
}

} // namespace Velloran::Fizzlark
