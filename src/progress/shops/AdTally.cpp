/*
 * Reads and writes one count of ads in the store that its tally names, going back to the store on
 * each call.
 */
#include "progress/shops/AdTally.h"

#include <fmt/core.h>

#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "progress/store/SecureSave.h"

namespace Velloran::Fizzlark {

int AdTally::Watched() const {
    // A negative stored count is taken as zero.
    return std::max(storage == Storage::Enciphered ? SecureSave::GetInt(key) : Prefs::GetInt(key), 0);
}

bool AdTally::IsComplete() const {
    // A need below one is treated as one, so no offer is complete before its first ad.
    return Watched() >= std::max(needed, 1);
}

void AdTally::Count() const {
    if (!IsComplete()) Store(Watched() + 1);
}

void AdTally::Show(const Ref<Label>& label) const {
    if (label) label->SetText(fmt::format("{}/{}", Watched(), needed));
}

void AdTally::Store(int watched) const {
    if (storage == Storage::Enciphered) {
        SecureSave::SetInt(key, watched);
    } else {
        Prefs::SetInt(key, watched);
    }
    Prefs::Save();
}

} // namespace Velloran::Fizzlark
