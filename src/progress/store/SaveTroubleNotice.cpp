/*
 * Compares `Prefs::Trouble` with the notice on screen at every update, and builds, rewords or
 * destroys the notice until the two agree.
 */
#include "progress/store/SaveTroubleNotice.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "shell/widgets/NoticeSpot.h"

namespace Velloran::Fizzlark {

std::string SaveTroubleNotice::Words(SaveTrouble trouble) {
    const char* reason = "the save file can't be written";
    if (trouble == SaveTrouble::FullDisk) reason = "the disk is full";
    if (trouble == SaveTrouble::ReadOnlyFolder) reason = "the folder can't be written";
    return fmt::format("Progress can't be saved:\n{}", reason);
}

void SaveTroubleNotice::OnUpdate() {
    const std::optional<SaveTrouble> trouble = Prefs::Trouble();
    if (notice && !trouble) notice->Destroy();
    // `shown` counts only while a notice exists, so one that went with its scene is built again
    // even for the same reason.
    if (!trouble || (notice && *trouble == shown)) return;

    if (!notice) {
        auto* spot = Stage::Find<NoticeSpot>();
        if (!spot || !noticePrefab) {
            // The search is repeated at each update until a spot turns up, so `warned` keeps the
            // log to a single line.
            if (!std::exchange(warned, true)) Log::Warning("This scene has no place for the notice that saving fails.");
            return;
        }
        notice = spot->GetNode().Instantiate(noticePrefab);
        notice->SetName(noticePrefab.name);
    }
    shown = *trouble;
    if (auto* words = notice->GetInTree<Label>()) words->SetText(Words(shown));
}

} // namespace Velloran::Fizzlark
