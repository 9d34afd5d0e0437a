#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Service.h"
#include "engine/storage/PrefsFile.h"

namespace Velloran {

/// What the game remembers between runs. Reads and writes go to memory; they reach the disk at the end of a frame in
/// which `Save` was called, on going to the background and on quitting.
class Prefs : public Service<Prefs> {
public:
    /// Real seconds between attempts while the disk refuses.
    static constexpr double RetryInterval = 2;

    // A missing key, or one that holds another type, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool Has(std::string_view key) { return Get().values.contains(key); }
    static void Delete(std::string_view key);

    /// Why the last attempt at saving failed; none from the moment that a commit goes through again.
    static std::optional<SaveTrouble> Trouble() { return Get().trouble; }

    /// Asks for a commit. It is one transaction when the frame ends, so a purchase is never half stored.
    static void Save() { Get().saveWanted = true; }

    // ---- For the app

    /// Throws `FolderInUse` when another copy of the game has the folder. Any other trouble is logged, and the game
    /// plays from memory.
    /// `storeFiles` are the system's own when absent.
    explicit Prefs(std::string dataFolder, StoreFiles* storeFiles = nullptr);

    void EndFrame(double realNow);
    /// Writes what has changed. A failure is logged, and `EndFrame` tries again.
    void Commit();

private:
    template <class T>
    static const T* Find(std::string_view key);
    void Set(std::string_view key, PrefValue value);

    void OpenFile();
    void LoadWithoutWriting();
    void Reopen();
    void NoteFailure(const StorageError& error);

    std::string folder;
    StoreFiles& files;
    std::optional<FolderLock> lock;
    std::optional<PrefsFile> file;

    PrefValues values;
    PrefKeys changed;
    /// Whether `values` began as what the disk held.
    bool loaded = false;
    bool saveWanted = false;
    std::optional<SaveTrouble> trouble;
    double nextRetry = 0;
};

} // namespace Velloran
