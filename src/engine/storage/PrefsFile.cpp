#include "engine/storage/PrefsFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace Velloran {
namespace {

namespace fs = std::filesystem;

/// SQLite keeps the latest commits in a second file, named with this ending, and an index of them in a third.
constexpr const char* JournalEnding = "-wal";
constexpr const char* IndexEnding = "-shm";

/// A copy that is written whole and synced gets the file's name with this and a number. From then on it is what the
/// store holds, until it stands in the file's place; but a name proves nothing, so a start checks that the move
/// itself could have left it before it trusts it.
constexpr const char* WholeCopyMark = ".salvaged-";
/// A file that cannot be read as the store is kept under its name with this and a number.
constexpr const char* DamagedMark = ".damaged-";
/// What else stands under the copy's names is kept under this and a number, out of the way of the next move.
constexpr const char* StrayMark = ".stray-";

/// The store's one table, as SQLite keeps its definition.
constexpr const char* OwnTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)";

struct DamagedFile : StorageError {
    using StorageError::StorageError;
};

/// A file that reads well, but whose table is not the store's or that holds more than that table.
struct ForeignFile : StorageError {
    static constexpr const char* Reason = "its tables are not the game's";

    explicit ForeignFile(PrefValues readable) : StorageError(Reason), values(std::move(readable)) {}

    PrefValues values;
};

SaveTrouble TroubleOf(int systemError) {
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return SaveTrouble::FullDisk;
        case EACCES:
        case EPERM:
        case EROFS:
        // A file stands where the folder should be.
        case ENOTDIR:
        case EEXIST: return SaveTrouble::ReadOnlyFolder;
        default: return SaveTrouble::Other;
    }
}

/// SQLite does not keep the system's error number for most failures, so `PrefsFile::TroubleIn` is the better guide.
SaveTrouble TroubleOfResult(int result) {
    if (result == SQLITE_FULL) return SaveTrouble::FullDisk;
    if (result == SQLITE_READONLY) return SaveTrouble::ReadOnlyFolder;
    return SaveTrouble::Other;
}

[[noreturn]] void Fail(sqlite3* database) {
    const int code = sqlite3_errcode(database);
    // Our statements are fixed, so a plain error means that the table is not ours.
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR) {
        throw DamagedFile(sqlite3_errmsg(database));
    }
    throw StorageError(sqlite3_errmsg(database), TroubleOfResult(code));
}

class Statement {
public:
    Statement(sqlite3* connection, const char* sql) : database(connection) {
        Check(sqlite3_prepare_v2(database, sql, -1, &handle, nullptr));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }

    template <class... Values>
    void Run(const Values&... values) {
        [[maybe_unused]] int index = 0;
        (Bind(++index, values), ...);
        while (NextRow()) {
        }
        sqlite3_reset(handle);
    }

    bool NextRow() {
        const int result = sqlite3_step(handle);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(database);
        return result == SQLITE_ROW;
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle, column))) : "";
    }

    PrefValue Value(int column) const {
        const int type = sqlite3_column_type(handle, column);
        if (type == SQLITE_TEXT) return Text(column);
        if (type == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(handle, column));
        if (type != SQLITE_INTEGER) return {};
        const sqlite3_int64 number = sqlite3_column_int64(handle, column);
        return std::in_range<int>(number) ? PrefValue(static_cast<int>(number)) : PrefValue();
    }

private:
    void Check(int result) const {
        if (result != SQLITE_OK) Fail(database);
    }

    void Bind(int index, std::monostate) { Check(sqlite3_bind_null(handle, index)); }
    void Bind(int index, int value) { Check(sqlite3_bind_int(handle, index, value)); }
    void Bind(int index, float value) { Check(sqlite3_bind_double(handle, index, value)); }
    void Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text64(handle, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }

    sqlite3* database;
    sqlite3_stmt* handle = nullptr;
};

PrefValues RowsOf(Statement& rows) {
    PrefValues values;
    while (rows.NextRow()) values.insert_or_assign(rows.Text(0), rows.Value(1));
    return values;
}

/// Whether the key or the value is worked out on reading, by a formula in the file, which must not run.
bool HasComputedColumn(sqlite3* connection) {
    // SQLite's mark of a column that is computed whenever it is read.
    constexpr int ComputedOnReading = 2;
    const std::string sql =
        fmt::format("SELECT count(*) FROM pragma_table_xinfo('prefs') WHERE name IN ('key', 'value') AND hidden = {}",
                    ComputedOnReading);
    Statement columns(connection, sql.c_str());
    return columns.NextRow() && columns.Text(0) != "0";
}

// SQLite lets a row of a text key go without one, which is nobody's value.
PrefValues ReadRows(sqlite3* connection) {
    if (HasComputedColumn(connection)) return {};
    try {
        // A table without a primary key gains a row each time that a key is written, and the last one counts.
        Statement rows(connection, "SELECT key, value FROM prefs WHERE key IS NOT NULL ORDER BY rowid");
        return RowsOf(rows);
    } catch (const DamagedFile&) {
        // A table without rowids has a primary key, so no key stands in it twice.
        Statement rows(connection, "SELECT key, value FROM prefs WHERE key IS NOT NULL");
        return RowsOf(rows);
    }
}

/// As much as can be read of a file whose table is not the store's: nothing, when its rows cannot be read at all.
PrefValues ReadableRows(sqlite3* connection) {
    try {
        return ReadRows(connection);
    } catch (const StorageError&) {
        return {};
    }
}

/// Every table, index, view and trigger in the file, a line each.
std::vector<std::string> SchemaOf(sqlite3* connection) {
    std::vector<std::string> objects;
    Statement schema(connection, "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_schema ORDER BY 1");
    while (schema.NextRow()) objects.push_back(schema.Text(0));
    return objects;
}

bool PassesIntegrityCheck(sqlite3* connection) {
    Statement check(connection, "PRAGMA integrity_check");
    return !check.NextRow() || check.Text(0) == "ok";
}

bool IsOwnSchema(const std::vector<std::string>& objects) {
    return objects ==
           std::vector<std::string>{"index sqlite_autoindex_prefs_1 ", fmt::format("table prefs {}", OwnTable)};
}

std::string PathIn(const std::string& folder) {
    return fs::path(folder) / "prefs.db";
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path();
}

/// Whether anything stands at the name: a file, a folder, or a link, even one that leads nowhere.
bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool IsPlainFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(path, ignored));
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

bool HasContents(const std::string& path) {
    return SizeOf(path) > 0;
}

std::string Numbered(const std::string& path, const char* mark, int number) {
    return fmt::format("{}{}{}", path, mark, number);
}

/// Moves a file to the name of the file's own with the mark and the first number at which nothing
/// stands, neither under that name nor under its journal's, and gives that name. Its journal, if `withJournal`, comes
/// along under the same number, right after it. A start that finds the file gone from its name and its journal still
/// there sets the journal aside before SQLite can see it.
std::string MoveToFreeNumber(const std::string& from, const std::string& path, const char* mark, bool withJournal,
                             StoreFiles& files) {
    const bool journal = withJournal && Exists(from + JournalEnding);
    for (int number = 1;; ++number) {
        const std::string to = Numbered(path, mark, number);
        if (Exists(to) || Exists(to + JournalEnding)) continue;
        try {
            const bool file = Exists(from);
            if (file) files.Rename(from, to);
            try {
                if (journal) files.Rename(from + JournalEnding, to + JournalEnding);
            } catch (const NameTaken&) {
                if (file) files.Rename(to, from);
                throw;
            }
            return to;
        } catch (const NameTaken&) {
            continue; // Something took that number since it was looked at.
        }
    }
}

/// Removes what stands at the name. What cannot simply go, such as a folder with something in it, was put there by
/// someone else, and is kept aside among the store's strays.
void Clear(const std::string& name, const std::string& path, StoreFiles& files) {
    try {
        files.Remove(name);
    } catch (const StorageError& error) {
        Log::Warning("{}; it is moved to '{}'.", error.what(), MoveToFreeNumber(name, path, StrayMark, false, files));
    }
}

/// Whether a move that was to keep the file under that number was stopped between the file and its journal.
bool FileWentAhead(const std::string& path, int number) {
    const std::string aside = Numbered(path, DamagedMark, number);
    return !Exists(path) && Exists(path + JournalEnding) && Exists(aside) && !Exists(aside + JournalEnding);
}

/// Some file systems cannot sync a folder, and say so in one way or another. SQLite goes on there, and so does a
/// move: its renames then stand as well as the system keeps them, and the syncs of the files still hold.
void SyncFolder(const std::string& folder, StoreFiles& files) {
    try {
        files.Sync(folder);
    } catch (const StorageError& error) {
        Log::Info("{}; going on without.", error.what());
    }
}

/// Tidying up, which the next attempt does again where it fails.
void TryToRemove(const std::string& path, StoreFiles& files) {
    try {
        files.Remove(path);
    } catch (const StorageError& error) {
        Log::Info("{}.", error.what());
    }
}

/// The number at the end of a name, where it is written as the store writes one: digits alone, no sign, no leading
/// zero, and more than nought.
std::optional<int> NumberAfter(std::string_view name, std::string_view mark) {
    if (!name.starts_with(mark)) return std::nullopt;
    const std::string digits(name.substr(mark.size()));
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    if (!std::ranges::all_of(digits, [](char letter) { return letter >= '0' && letter <= '9'; })) return std::nullopt;
    int number = 0;
    const char* end = digits.data() + digits.size();
    if (const auto read = std::from_chars(digits.data(), end, number); read.ec != std::errc() || read.ptr != end) {
        return std::nullopt;
    }
    return number;
}

/// The form of a file's name that makes SQLite read it without creating anything beside it.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char letter : path) uri += fmt::format("%{:02X}", letter);
    return uri + "?immutable=1";
}

} // namespace

void StoreFiles::Rename(const std::string& from, const std::string& to) {
    int error = 0;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        // Some file systems cannot refuse to replace in the same step. For a file, a second link can, and then the
        // first goes.
        if (error == EINVAL || error == ENOSYS) {
            error = link(from.c_str(), to.c_str()) == 0 && unlink(from.c_str()) == 0 ? 0 : errno;
        }
    }
    if (error == EEXIST) throw NameTaken(fmt::format("'{}' is taken already", to), SaveTrouble::Other);
    if (error != 0) {
        throw StorageError(fmt::format("'{}' cannot be renamed: {}", from, std::strerror(error)), TroubleOf(error));
    }
}

void StoreFiles::Remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) {
        throw StorageError(fmt::format("'{}' cannot be removed: {}", path, error.message()), TroubleOf(error.value()));
    }
}

void StoreFiles::Sync(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file system that cannot sync a folder may say so this way: nothing more can be done there.
    const bool synced = descriptor >= 0 && (fsync(descriptor) == 0 || errno == EINVAL);
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    if (!synced) {
        throw StorageError(fmt::format("'{}' cannot be synced: {}", path, std::strerror(error)), TroubleOf(error));
    }
}

std::vector<std::string> StoreFiles::Names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    return names;
}

std::uintmax_t StoreFiles::Room(const std::string& folder) {
    std::uintmax_t room = UINTMAX_MAX;
    if (struct statvfs disk{}; statvfs(folder.c_str(), &disk) == 0) {
        room = static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
    }
    if (rlimit limit{}; getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        room = std::min<std::uintmax_t>(room, limit.rlim_cur);
    }
    return room;
}

StoreFiles& StoreFiles::System() {
    static StoreFiles system;
    return system;
}

FolderLock::FolderLock(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw StorageError(error.message(), TroubleOf(error.value()));
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) throw StorageError(std::strerror(errno), TroubleOf(errno));
    // Any other failure means a file system without locks, where we would rather play unguarded than not save.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor);
        throw FolderInUse(fmt::format("Another copy of the game is already running on the data folder '{}'.", folder));
    }
}

FolderLock::~FolderLock() {
    close(descriptor);
}

void PrefsFile::Closer::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

PrefsFile::PrefsFile(const std::string& name, int flags) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    database.reset(connection);
    if (result != SQLITE_OK) {
        throw StorageError(sqlite3_errstr(result), TroubleOfResult(result));
    }
    // A file is only ever data to us: none of its triggers or views may run, nor any function that it names.
    const std::pair<int, int> settings[]{{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                                         {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                                         {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                         {SQLITE_DBCONFIG_DEFENSIVE, 1}};
    for (const auto& [setting, value] : settings) {
        if (sqlite3_db_config(connection, setting, value, nullptr) != SQLITE_OK) Fail(connection);
    }
}

/// What the names of a move hold: the copy that a stopped move left whole, if any, and everything else that stands
/// under them, which no move of this store left there.
struct PrefsFile::Leftovers {
    struct Copy {
        std::string path;
        /// That under which the file that it replaces is to be kept.
        int number;
    };

    std::optional<Copy> copy;
    std::vector<std::string> strays;
};

PrefsFile::Leftovers PrefsFile::LeftoversOf(const std::string& path, StoreFiles& files) {
    const std::string mark = fs::path(path).filename().string() + WholeCopyMark;
    Leftovers found;
    std::optional<bool> fileIsSound;
    for (const std::string& name : files.Names(FolderOf(path))) {
        if (!name.starts_with(mark)) continue;
        const std::string candidate = fs::path(FolderOf(path)) / name;
        found.strays.push_back(candidate);
        // The move writes its copy without a journal and closes it before it gives it this name, and it takes the
        // file from its name only once it has found it damaged or foreign. A copy beside a sound file came from
        // elsewhere: a backup, another run, a hand.
        const std::optional<int> number = NumberAfter(name, mark);
        if (!number || (found.copy && *number < found.copy->number) || Exists(candidate + JournalEnding) ||
            Exists(candidate + "-journal") || !IsSound(candidate, Links::Refused)) {
            continue;
        }
        // The player may keep the store elsewhere, behind a link, as SQLite allows.
        if (!fileIsSound) fileIsSound = IsSound(path, Links::Followed);
        if (!*fileIsSound) found.copy = {candidate, *number};
    }
    if (found.copy) std::erase(found.strays, found.copy->path);
    std::ranges::sort(found.strays);
    return found;
}

namespace {

/// Puts a whole copy in the file's place, and what stands at the file's name, with its journal, aside under the first
/// number that is free, which was the copy's when it was made. Any step of it may have been done already, by a run that
/// was stopped.
/// `why` says what was wrong with the file.
void FinishMove(const std::string& path, const std::string& copy, int number, const std::string& why,
                StoreFiles& files) {
    const std::string folder = FolderOf(path);
    std::optional<std::string> kept;
    if (FileWentAhead(path, number)) {
        kept = Numbered(path, DamagedMark, number);
        files.Rename(path + JournalEnding, *kept + JournalEnding);
    } else if (Exists(path) || Exists(path + JournalEnding)) {
        kept = MoveToFreeNumber(path, path, DamagedMark, true, files);
    }
    // The index of the original's journal is no use to anyone, and SQLite makes one anew.
    Clear(path + IndexEnding, path, files);
    // Neither the original nor its journal may still be at their names once the copy stands in the file's place: SQLite
    // would play that journal into the copy.
    SyncFolder(folder, files);
    files.Rename(copy, path);
    SyncFolder(folder, files);
    if (kept) {
        Log::Error(
            "The saved game is damaged ({}). It is kept as '{}', and what could be read of it goes on in a new "
            "one.",
            why, *kept);
    } else {
        Log::Warning("The saved game goes on from '{}', a whole copy of it that a stopped repair left.", copy);
    }
}

} // namespace

PrefsFile PrefsFile::Open(const std::string& folder, StoreFiles& files) {
    const std::string path = PathIn(folder);
    // A move into a sound copy that a kill or a power cut stopped goes on before anything else. What else stands
    // under its names is kept, out of the way of the next move.
    const Leftovers leftovers = LeftoversOf(path, files);
    for (const std::string& stray : leftovers.strays) {
        Log::Warning("'{}' is no copy that the game was putting in place of its saved game; it is moved to '{}'.",
                     stray, MoveToFreeNumber(stray, path, StrayMark, false, files));
    }
    if (leftovers.copy) {
        FinishMove(path, leftovers.copy->path, leftovers.copy->number, "a repair of it was stopped", files);
    }
    try {
        return OpenChecked(path, files);
    } catch (const ForeignFile& foreign) {
        Rebuild(path, foreign.values, files);
        return OpenChecked(path, files);
    } catch (const DamagedFile& damage) {
        Log::Error("The saved game is damaged ({}). It is kept as '{}'; starting a new one.", damage.what(),
                   MoveToFreeNumber(path, path, DamagedMark, true, files));
        return OpenChecked(path, files);
    }
}

PrefsFile PrefsFile::OpenChecked(const std::string& path, StoreFiles& files) {
    // SQLite would delete such a journal without a word.
    if (!HasContents(path) && HasContents(path + JournalEnding)) throw DamagedFile("only its journal is left");

    PrefsFile file(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* connection = file.database.get();
    // Closing folds the journal into the file, which must not happen to one that turns out to be damaged.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Any other table could refuse or multiply what we write, and what else a file holds could act on it. This comes
    // first, as the integrity check works out the constraints and indexes of every table, which would run the file's
    // own formulas, and would call a file damaged whose rows break its own rules.
    const std::vector<std::string> schema = SchemaOf(connection);
    if (!schema.empty() && !IsOwnSchema(schema)) {
        // Reading a large file and writing most of a copy, only to find the disk full, would stall the game each time
        // that saving is tried again. The copy takes no more room than the file and its journal.
        if (files.Room(FolderOf(path)) < SizeOf(path) + SizeOf(path + JournalEnding)) {
            throw StorageError("there is no room for a sound copy of it", SaveTrouble::FullDisk);
        }
        throw ForeignFile(ReadableRows(connection));
    }
    if (!PassesIntegrityCheck(connection)) throw DamagedFile("it fails the integrity check");
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
        Statement(connection, sql).Run();
    }
    if (schema.empty()) Statement(connection, OwnTable).Run();
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return file;
}

PrefsFile PrefsFile::Reading(const std::string& path) {
    // Only a journal holds what SQLite must know to read it, and it is read where it is.
    if (HasContents(path + JournalEnding)) return {path, SQLITE_OPEN_READONLY};
    return {ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
}

bool PrefsFile::IsSound(const std::string& path, Links links) {
    std::error_code ignored;
    const bool isFile = links == Links::Followed ? fs::is_regular_file(path, ignored) : IsPlainFile(path);
    if (!isFile || !HasContents(path)) return false;
    try {
        const PrefsFile file = Reading(path);
        return IsOwnSchema(SchemaOf(file.database.get())) && PassesIntegrityCheck(file.database.get());
    } catch (const StorageError&) {
        return false;
    }
}

// Wherever a kill or a power cut stops this, the next start finds either the original with its journal, untouched, or
// the whole copy under its own name, from which `FinishMove` goes on.
void PrefsFile::Rebuild(const std::string& path, const PrefValues& values, StoreFiles& files) {
    const std::string copy = path + ".new";
    // What an earlier attempt may have left, a journal above all, which SQLite would play into the new copy. No copy
    // under this name is ever taken for whole.
    for (const char* ending : {"", "-journal"}) Clear(copy + ending, path, files);
    try {
        {
            PrefsFile file(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            Statement(file.database.get(), OwnTable).Run();
            PrefKeys keys;
            for (const auto& entry : values) keys.insert(entry.first);
            file.Write(keys, values);
        }
        files.Sync(copy);
    } catch (const StorageError&) {
        // The original stays where it was, and a failure to tidy up must not hide why.
        for (const char* ending : {"", "-journal"}) TryToRemove(copy + ending, files);
        throw;
    }
    // The number is free for the original and its journal too.
    int number = 1;
    while (Exists(Numbered(path, WholeCopyMark, number)) || Exists(Numbered(path, DamagedMark, number)) ||
           Exists(Numbered(path, DamagedMark, number) + JournalEnding)) {
        ++number;
    }
    const std::string whole = Numbered(path, WholeCopyMark, number);
    files.Rename(copy, whole);
    // Before the original moves, the copy must be known to be whole after a power cut too.
    SyncFolder(FolderOf(path), files);
    FinishMove(path, whole, number, ForeignFile::Reason, files);
}

SaveTrouble PrefsFile::TroubleIn(const std::string& folder) {
    // A name of its own, so that nothing that stood there already is written over.
    std::string probe = PathIn(folder) + ".probe-XXXXXX";
    const int descriptor = mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0) return TroubleOf(errno);
    // A page, as SQLite would add to its journal.
    const std::vector<char> page(4096);
    const bool written = write(descriptor, page.data(), page.size()) == static_cast<ssize_t>(page.size());
    const int error = errno;
    close(descriptor);
    unlink(probe.c_str());
    return written ? SaveTrouble::Other : TroubleOf(error);
}

PrefValues PrefsFile::Peek(const std::string& folder, StoreFiles& files) {
    const Leftovers leftovers = LeftoversOf(PathIn(folder), files);
    const std::string path = leftovers.copy ? leftovers.copy->path : PathIn(folder);
    if (!HasContents(path)) return {};
    return Reading(path).Read();
}

PrefValues PrefsFile::Read() const {
    return ReadRows(database.get());
}

void PrefsFile::Write(const PrefKeys& keys, const PrefValues& values) {
    Statement put(database.get(), "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
    Statement remove(database.get(), "DELETE FROM prefs WHERE key = ?");
    Statement(database.get(), "BEGIN IMMEDIATE").Run();
    for (const std::string& key : keys) {
        if (const auto found = values.find(key); found != values.end()) {
            std::visit([&](const auto& value) { put.Run(key, value); }, found->second);
        } else {
            remove.Run(key);
        }
    }
    Statement(database.get(), "COMMIT").Run();
}

bool PrefsFile::HasMoved() const {
    int moved = 0;
    sqlite3_file_control(database.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

void PrefsFile::DropLeftJournal(const std::string& folder, StoreFiles& files) {
    const std::string path = PathIn(folder);
    if (Exists(path)) return;
    // Should that fail, the next opening sets the journal aside as one whose file is lost.
    for (const char* ending : {JournalEnding, IndexEnding}) TryToRemove(path + ending, files);
}

} // namespace Velloran
