#include "progress/store/SaveTroubleNotice.h"

#include <fmt/format.h>

#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

std::string SaveTroubleNotice::Words(SaveTrouble trouble) {
    const char* reason = "the save file can't be written";
    if (trouble == SaveTrouble::FullDisk) reason = "the disk is full";
    if (trouble == SaveTrouble::ReadOnlyFolder) reason = "the folder can't be written";
    return fmt::format("Progress can't be saved:\n{}", reason);
}

void SaveTroubleNotice::OnUpdate() {
    const std::optional<SaveTrouble> trouble = Prefs::Trouble();
    if (notice && (!trouble || builtIn != Stage::SceneName())) notice->Destroy();
    if (!trouble || (notice && *trouble == shown)) return;

    if (!notice) {
        if (!noticePrefab) return;
        notice = GetNode().Instantiate(noticePrefab);
        builtIn = Stage::SceneName();
    }
    shown = *trouble;
    if (auto* words = notice->GetInTree<Label>()) words->SetText(Words(shown));
}

} // namespace Velloran::Fizzlark
