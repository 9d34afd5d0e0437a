#pragma once

#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/storage/PrefsFile.h"

namespace Velloran::Fizzlark {

/// Keeps a notice up for as long as the game cannot save, saying why in plain words, and takes it down when a save
/// goes through again. It lasts the whole run, so the notice stays through changes of scene; it is built anew in each
/// scene, in the `NoticeSpot` that the scene gives it.
class SaveTroubleNotice : public SingleInstance<SaveTroubleNotice> {
public:
    /// With a label somewhere in it for the words.
    Template noticePrefab;

    static std::string Words(SaveTrouble trouble);

private:
    void OnCreate() override { ClaimInstance(Lifetime::Run); }
    void OnUpdate() override;

    Ref<Node> notice;
    SaveTrouble shown = SaveTrouble::Other;
    bool warned = false;
};

} // namespace Velloran::Fizzlark
