#include "engine/storage/PrefsFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace Velloran {
namespace {

namespace fs = std::filesystem;

/// SQLite keeps the latest commits in a second file, named with this ending, and an index of them in a third.
constexpr const char* JournalEnding = "-wal";
constexpr const char* IndexEnding = "-shm";

/// A copy that is written whole and synced gets the file's name with this and a number: that under which the file that
/// it replaces is to be kept. From then on it is what the store holds, until it stands in the file's place.
constexpr const char* WholeCopyMark = ".salvaged-";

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

bool IsOwnSchema(const std::vector<std::string>& objects) {
    return objects ==
           std::vector<std::string>{"index sqlite_autoindex_prefs_1 ", fmt::format("table prefs {}", OwnTable)};
}

std::string PathIn(const std::string& folder) {
    return fs::path(folder) / "prefs.db";
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

bool HasContents(const std::string& path) {
    std::error_code error;
    return fs::file_size(path, error) > 0 && !error;
}

std::string DamagedName(const std::string& path, int number) {
    return fmt::format("{}.damaged-{}", path, number);
}

/// The first number under which neither a damaged file nor its journal is kept yet.
int FreeNumber(const std::string& path) {
    int number = 1;
    while (Exists(DamagedName(path, number)) || Exists(DamagedName(path, number) + JournalEnding)) ++number;
    return number;
}

/// The file and its journal, if it has one, go to the damaged name of that number. The journal goes first: once the
/// file is gone from its name, a journal left there would be taken for the next file's.
std::string SetAside(const std::string& path, int number) {
    const std::string aside = DamagedName(path, number);
    for (const char* ending : {JournalEnding, ""}) {
        if (Exists(path + ending)) StoreFiles::InUse().Rename(path + ending, aside + ending);
    }
    return aside;
}

std::string WholeCopyName(const std::string& path, int number) {
    return fmt::format("{}{}{}", path, WholeCopyMark, number);
}

/// The number of a whole copy that a kill or a power cut kept from taking the file's place.
std::optional<int> InterruptedMove(const std::string& path) {
    const std::string mark = fs::path(path).filename().string() + WholeCopyMark;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(mark)) continue;
        const char* end = name.data() + name.size();
        int number = 0;
        if (const auto read = std::from_chars(name.data() + mark.size(), end, number);
            read.ec == std::errc() && read.ptr == end) {
            return number;
        }
    }
    return std::nullopt;
}

/// Puts a whole copy in the file's place, and the file aside under that number. Any step of it may have been done
/// already, by a run that was stopped.
void FinishMove(const std::string& path, int number) {
    StoreFiles& files = StoreFiles::InUse();
    const std::string folder = fs::path(path).parent_path();
    const std::string aside = SetAside(path, number);
    // The index of the original's journal is no use to anyone, and SQLite makes one anew.
    files.Remove(path + IndexEnding);
    // Neither the original nor its journal may still be at their names once the copy stands in the file's place.
    files.Sync(folder);
    files.Rename(WholeCopyName(path, number), path);
    files.Sync(folder);
    Log::Error("The saved game is damaged ({}). It is kept as '{}', and what could be read of it goes on in a new one.",
               ForeignFile::Reason, aside);
}

/// The form of a file's name that makes SQLite read it without creating anything beside it.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char letter : path) uri += fmt::format("%{:02X}", letter);
    return uri + "?immutable=1";
}

StoreFiles* filesInUse = nullptr;

} // namespace

void StoreFiles::Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        throw StorageError(fmt::format("'{}' cannot be renamed: {}", from, error.message()), TroubleOf(error.value()));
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
    // Some file systems cannot sync a folder, and say so: nothing more can be done there.
    const bool synced = descriptor >= 0 && (fsync(descriptor) == 0 || errno == EINVAL);
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    if (!synced) {
        throw StorageError(fmt::format("'{}' cannot be synced: {}", path, std::strerror(error)), TroubleOf(error));
    }
}

StoreFiles& StoreFiles::InUse() {
    static StoreFiles real;
    return filesInUse ? *filesInUse : real;
}

void StoreFiles::Use(StoreFiles* files) {
    filesInUse = files;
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

PrefsFile PrefsFile::Open(const std::string& folder) {
    const std::string path = PathIn(folder);
    // A move into a sound copy that a kill or a power cut stopped goes on before anything else.
    if (const std::optional<int> number = InterruptedMove(path)) FinishMove(path, *number);
    try {
        return OpenChecked(path);
    } catch (const ForeignFile& foreign) {
        Rebuild(path, foreign.values);
        return OpenChecked(path);
    } catch (const DamagedFile& damage) {
        Log::Error("The saved game is damaged ({}). It is kept as '{}'; starting a new one.", damage.what(),
                   SetAside(path, FreeNumber(path)));
        return OpenChecked(path);
    }
}

PrefsFile PrefsFile::OpenChecked(const std::string& path) {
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
        throw ForeignFile(ReadableRows(connection));
    }
    if (Statement check(connection, "PRAGMA integrity_check"); check.NextRow() && check.Text(0) != "ok") {
        throw DamagedFile("it fails the integrity check");
    }
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
        Statement(connection, sql).Run();
    }
    if (schema.empty()) Statement(connection, OwnTable).Run();
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return file;
}

// Wherever a kill or a power cut stops this, the next start finds either the original with its journal, untouched, or
// the whole copy under its own name, from which `FinishMove` goes on.
void PrefsFile::Rebuild(const std::string& path, const PrefValues& values) {
    StoreFiles& files = StoreFiles::InUse();
    const std::string folder = fs::path(path).parent_path();
    const std::string copy = path + ".new";
    // What an earlier attempt may have left, a journal above all, which SQLite would play into the new copy. No copy
    // under this name is ever taken for whole.
    for (const char* ending : {"", "-journal"}) files.Remove(copy + ending);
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
        std::error_code ignored;
        for (const char* ending : {"", "-journal"}) fs::remove(copy + ending, ignored);
        throw;
    }
    const int number = FreeNumber(path);
    files.Rename(copy, WholeCopyName(path, number));
    // Before the original moves, the copy must be known to be whole after a power cut too.
    files.Sync(folder);
    FinishMove(path, number);
}

SaveTrouble PrefsFile::TroubleIn(const std::string& folder) {
    const std::string probe = PathIn(folder) + ".probe";
    const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return TroubleOf(errno);
    // A page, as SQLite would add to its journal.
    const std::vector<char> page(4096);
    const bool written = write(descriptor, page.data(), page.size()) == static_cast<ssize_t>(page.size());
    const int error = errno;
    close(descriptor);
    unlink(probe.c_str());
    return written ? SaveTrouble::Other : TroubleOf(error);
}

PrefValues PrefsFile::Peek(const std::string& folder) {
    std::string path = PathIn(folder);
    if (const std::optional<int> number = InterruptedMove(path)) path = WholeCopyName(path, *number);
    if (!HasContents(path)) return {};
    if (HasContents(path + JournalEnding)) return PrefsFile(path, SQLITE_OPEN_READONLY).Read();
    return PrefsFile(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI).Read();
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

void PrefsFile::DropLeftJournal(const std::string& folder) {
    const std::string path = PathIn(folder);
    if (Exists(path)) return;
    // Should that fail, the next opening sets the journal aside as one whose file is lost.
    std::error_code ignored;
    for (const char* ending : {JournalEnding, IndexEnding}) fs::remove(path + ending, ignored);
}

} // namespace Velloran
