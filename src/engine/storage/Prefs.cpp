#include "engine/storage/Prefs.h"

#include <utility>

#include "engine/core/Log.h"

namespace Velloran {

template <class T>
const T* Prefs::Find(std::string_view key) {
    const auto found = Get().values.find(key);
    return found == Get().values.end() ? nullptr : std::get_if<T>(&found->second);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const auto* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Get().Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Get().Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Get().Set(key, std::string(value));
}

void Prefs::Set(std::string_view key, PrefValue value) {
    if (const auto found = values.find(key); found != values.end() && found->second == value) return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed.emplace(key);
}

void Prefs::Delete(std::string_view key) {
    if (Get().values.erase(std::string(key)) > 0) Get().changed.emplace(key);
}

Prefs::Prefs(std::string dataFolder, StoreFiles* storeFiles)
    : folder(std::move(dataFolder)), files(storeFiles ? *storeFiles : StoreFiles::System()) {
    try {
        OpenFile();
        values = file->Read();
        loaded = true;
    } catch (const FolderInUse&) {
        throw;
    } catch (const StorageError& error) {
        NoteFailure(error);
        LoadWithoutWriting();
    }
}

void Prefs::EndFrame(double realNow) {
    // While saving fails, it is tried again even with nothing new to save, so that the trouble is known to be over.
    if (!(saveWanted || trouble) || (trouble && realNow < nextRetry)) return;
    nextRetry = realNow + RetryInterval;
    Commit();
}

void Prefs::Commit() {
    saveWanted = false;
    // SQLite goes on writing into a file that has been deleted, and all of that would be gone at the quit. Such a file
    // is made again, whole, even when nothing has changed since.
    if (file && file->HasMoved()) {
        Log::Warning("The saved game was deleted or moved while the game ran; it is saved anew in '{}'.", folder);
        file.reset();
        PrefsFile::DropLeftJournal(folder, files);
        lock.reset();
        for (const auto& entry : values) changed.insert(entry.first);
    }
    if (changed.empty() && !trouble) return;
    try {
        if (!file) Reopen();
        if (!changed.empty()) file->Write(changed, values);
        changed.clear();
        if (std::exchange(trouble, std::nullopt)) Log::Info("The game is being saved again.");
    } catch (const StorageError& error) {
        NoteFailure(error);
        saveWanted = true;
    }
}

void Prefs::OpenFile() {
    if (!lock) lock.emplace(folder);
    file = PrefsFile::Open(folder, files);
}

void Prefs::LoadWithoutWriting() {
    try {
        values = PrefsFile::Peek(folder, files);
        loaded = !values.empty();
    } catch (const StorageError& error) {
        Log::Error("Cannot read the saved game in '{}' ({}).", folder, error.what());
    }
}

void Prefs::Reopen() {
    OpenFile();
    const PrefValues stored = file->Read();
    // A run that had to start from nothing must not write its beginner's progress over the player's real one.
    if (!loaded && !stored.empty()) throw StorageError("it holds progress that could not be read at launch");
    loaded = true;
    // The file may be a new one, in place of one that was lost or damaged.
    for (const auto& [key, value] : values) {
        if (!stored.contains(key)) changed.insert(key);
    }
}

void Prefs::NoteFailure(const StorageError& error) {
    file.reset();
    const SaveTrouble cause = error.trouble == SaveTrouble::Other ? PrefsFile::TroubleIn(folder) : error.trouble;
    if (std::exchange(trouble, cause)) return;
    Log::Error("Cannot save the game in '{}' ({}). Playing on, and trying again.", folder, error.what());
}

} // namespace Velloran
