#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/PrefValue.h"

struct sqlite3;

namespace Velloran {

/// What stands in the way of saving, in the terms in which a player can do something about it.
enum class SaveTrouble { FullDisk, ReadOnlyFolder, Other };

struct StorageError : std::runtime_error {
    explicit StorageError(const std::string& what, SaveTrouble cause = SaveTrouble::Other)
        : runtime_error(what), trouble(cause) {}

    SaveTrouble trouble;
};

struct FolderInUse : StorageError {
    using StorageError::StorageError;
};

/// Keeps other copies of the game out of a folder, which is made if it is missing. The system lifts the lock when
/// the process ends, however it ends.
class FolderLock {
public:
    /// Throws `FolderInUse`, or another `StorageError` when the folder is out of reach.
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor = -1;
};

/// A name that is taken already, where a move wants it free.
struct NameTaken : StorageError {
    using StorageError::StorageError;
};

/// The operations on whole files and folders with which a store moves and tidies up, each of which either does what
/// it says or throws a `StorageError`. The app is handed them as it is handed its devices, so that a test may put in
/// its own, to watch their order or to stop a move after any one of them as a kill would.
class StoreFiles {
public:
    StoreFiles() = default;
    StoreFiles(const StoreFiles&) = delete;
    StoreFiles& operator=(const StoreFiles&) = delete;
    virtual ~StoreFiles() = default;

    /// Never takes the place of anything: throws `NameTaken` when something stands at `to` already.
    virtual void Rename(const std::string& from, const std::string& to);
    /// Nothing to do when there is no such file.
    virtual void Remove(const std::string& path);
    /// Holds a file's contents, or a folder's names, through a power cut.
    virtual void Sync(const std::string& path);
    /// The names in a folder; none when it cannot be read.
    virtual std::vector<std::string> Names(const std::string& folder);
    /// How many bytes a file written in the folder may take: what its disk has free, or what the system lets a file
    /// of this process grow to, whichever is less.
    virtual std::uintmax_t Room(const std::string& folder);

    /// The system's own.
    static StoreFiles& System();
};

/// A folder's `prefs.db`. Whatever fails throws a `StorageError`.
class PrefsFile {
public:
    /// Opens the file for writing, or makes it. A damaged one is first renamed aside, and so is one whose table
    /// cannot keep progress or that holds anything else; what can be read of it goes on in the new file. Such a move
    /// that a kill or a power cut stopped halfway is finished first, and whatever else stands under the names that
    /// the move uses is set aside, untouched.
    static PrefsFile Open(const std::string& folder, StoreFiles& files);
    /// What is committed, read without changing it; works in a folder that cannot be written.
    static PrefValues Peek(const std::string& folder, StoreFiles& files);
    /// Why the folder refuses to be written, found by writing a little into it. `Other` when that works.
    static SaveTrouble TroubleIn(const std::string& folder);

    /// Where a key stands in more than one row, the last one written.
    PrefValues Read() const;
    /// One transaction for those keys; a key without a value is deleted. After a failure, open the file anew.
    void Write(const PrefKeys& keys, const PrefValues& values);
    /// Whether the file is no longer the one at its name: deleted, or moved, with its folder or alone.
    bool HasMoved() const;
    /// Once a file that has moved is closed: the journal that it left at its name, where SQLite would take it for
    /// the next file's, and its index. Nothing goes while a file stands at the name.
    static void DropLeftJournal(const std::string& folder, StoreFiles& files);

private:
    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    struct Leftovers;

    PrefsFile(const std::string& name, int flags);
    static Leftovers LeftoversOf(const std::string& path, StoreFiles& files);
    static PrefsFile OpenChecked(const std::string& path, StoreFiles& files);
    /// Without writing anything, not even beside it.
    static PrefsFile Reading(const std::string& path);
    enum class Links { Followed, Refused };
    /// Whether it is a file that holds the store's table alone, and passes the integrity check.
    static bool IsSound(const std::string& path, Links links);
    static void Rebuild(const std::string& path, const PrefValues& values, StoreFiles& files);

    std::unique_ptr<sqlite3, Closer> database;
};

} // namespace Velloran
