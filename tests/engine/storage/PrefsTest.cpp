#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/FullDisk.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// Notes in the store which of the app's hooks it has seen.
class Diarist : public Component {
    void OnAppPause() override { Prefs::SetInt("paused", 1); }
    void OnAppQuit() override { Prefs::SetInt("quit", 1); }
    void OnDestroy() override { Prefs::SetInt("destroyed", 1); }
};

std::string Contents(const std::string& path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return contents.str();
}

class Store : public testing::Test {
protected:
    Store() {
        app.game.scenes = {{"Test", [](Node& root) { root.AddChild("Diary").Add<Diarist>(); }}};
    }

    std::string File(const std::string& ending = "") const { return app.settings.dataFolder + "/prefs.db" + ending; }

    void SaveCoins(int coins) {
        Prefs::SetInt("coins", coins);
        Prefs::Save();
        app.Step();
    }

    void EditByHand(const char* sql) const {
        sqlite3* database = nullptr;
        sqlite3_open(File().c_str(), &database);
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }

    TestApp app;
};

TEST_F(Store, ValuesComeBackInTheNextRun) {
    const std::string awkward = "'); DROP TABLE prefs; --\0∞\xFF"s;
    app.settings.dataFolder += "/not made?/yet";
    app.EditStore([] { Prefs::SetInt("gone", 1); });
    app.Launch();
    Prefs::SetInt("int", INT32_MIN);
    Prefs::SetFloat("float", 0.7f);
    Prefs::SetFloat("whole", 14);
    Prefs::SetString("digits", "007");
    Prefs::SetString("empty", "");
    Prefs::SetString(awkward, awkward);
    Prefs::Delete("gone");
    app.Restart();

    EXPECT_EQ(Prefs::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.7f);
    EXPECT_EQ(Prefs::GetFloat("whole"), 14);
    EXPECT_EQ(Prefs::GetString("digits"), "007");
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString(awkward), awkward);
    EXPECT_FALSE(Prefs::Has("gone"));
    EXPECT_TRUE(Prefs::Has("quit") && Prefs::Has("destroyed"));
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(Store, AValueOfTheWrongTypeReadsAsTheDefault) {
    app.EditStore([] { Prefs::SetInt("int", 3); });
    EditByHand(
        "INSERT INTO prefs VALUES ('real', 3.0), ('text', '3'), ('huge', 4294967299), ('blob', x'33'),"
        "('null', NULL), (NULL, 3)");
    app.Launch();
    for (const std::string key : {"int", "real", "text", "huge", "blob", "null", "missing"}) {
        EXPECT_EQ(Prefs::GetInt(key, 9), key == "int" ? 3 : 9) << key;
        EXPECT_EQ(Prefs::GetFloat(key, 9), key == "real" ? 3 : 9) << key;
        EXPECT_EQ(Prefs::GetString(key, "9"), key == "text" ? "3" : "9") << key;
    }
    // A row without a key is nobody's value.
    EXPECT_FALSE(Prefs::Has(""));
}

TEST_F(Store, CommitsAtTheEndOfASavedFrameAndInTheBackground) {
    app.Launch();
    Prefs::SetInt("coins", 10);
    app.Step();
    Prefs::Save();
    Prefs::SetInt("bombs", 1);
    EXPECT_FALSE(app.Committed("coins"));
    app.Step();
    EXPECT_EQ(app.Committed("coins"), PrefValue(10));
    EXPECT_EQ(app.Committed("bombs"), PrefValue(1));

    app.Running().EnterBackground();
    app.Running().EnterForeground();
    Prefs::SetInt("coins", 20);
    app.Step();
    app.Kill();
    app.Launch();
    EXPECT_EQ(Prefs::GetInt("coins"), 10);
    EXPECT_TRUE(Prefs::Has("paused"));
    EXPECT_FALSE(Prefs::Has("quit"));
}

TEST_F(Store, AKilledProcessLeavesEveryPurchaseWhole) {
    constexpr int Price = 5;
    constexpr int Purchases = 50;
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(60);
        app.Launch();
        for (int bought = 1;; ++bought) {
            Prefs::SetInt("bombs", bought);
            SaveCoins(-Price * bought);
            if (bought == Purchases && write(progress[1], "!", 1) != 1) _exit(1);
        }
    }
    close(progress[1]);
    char signal = 0;
    EXPECT_EQ(read(progress[0], &signal, 1), 1);
    close(progress[0]);

    try {
        app.Launch();
        ADD_FAILURE() << "a second copy started";
        app.Quit();
    } catch (const FolderInUse& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Another copy of the game is already running"));
    }

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    app.Launch();
    EXPECT_GE(Prefs::GetInt("bombs"), Purchases);
    EXPECT_EQ(Prefs::GetInt("coins"), -Price * Prefs::GetInt("bombs"));
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(Store, DamagedFilesAreKeptAsideUntouched) {
    const std::vector<std::function<void()>> damages{
        [&] { std::fstream(File()) << "this is no database"; },
        [&] { fs::resize_file(File(), 0); },
        // The page of the table itself, which the journal has no copy of.
        [&] { std::fstream(File()).seekp(4096) << std::string(64, 'x'); },
        [&] { EditByHand("ALTER TABLE prefs RENAME COLUMN value TO other"); },
    };
    PrefValues kept;
    int number = 0;
    for (const auto& damage : damages) {
        app.EditStore([] {
            for (int i = 0; i < 200; ++i) Prefs::SetString(fmt::format("filler {}", i), std::string(100, 'f'));
        });
        app.Launch();
        SaveCoins(10);
        app.Kill();
        damage();
        const std::string aside = fmt::format(".damaged-{}", ++number);
        for (const std::string ending : {"", "-wal"}) kept[File(aside + ending)] = Contents(File(ending));

        app.Launch();
        EXPECT_EQ(app.Logged("The saved game is damaged"), number);
        EXPECT_FALSE(Prefs::Has("coins"));
        SaveCoins(1);
        EXPECT_EQ(app.Committed("coins"), PrefValue(1));
        app.Quit();
    }
    for (const auto& [path, contents] : kept) EXPECT_TRUE(PrefValue(Contents(path)) == contents) << path;
}

/// SQL that puts a table of that definition in the store's place, with the store's numbers in it.
std::string Rebuilt(const char* definition, const char* columns = "key, value") {
    return fmt::format(
        "CREATE TABLE t{}; INSERT INTO t SELECT {} FROM prefs WHERE typeof(value) <> 'text'; DROP TABLE prefs;"
        "ALTER TABLE t RENAME TO prefs",
        definition, columns);
}

TEST_F(Store, AFileThatCannotKeepProgressOrCarriesCodeGoesOnInASoundOne) {
    struct Case {
        const char* file;
        std::string sql;
        int coinsAtLaunch;
    };
    const Case cases[]{
        {"a trigger that wipes", "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END", 10},
        {"a trigger that grows",
         "CREATE TABLE junk(x);"
         "CREATE TRIGGER grow AFTER INSERT ON prefs BEGIN INSERT INTO junk VALUES (zeroblob(4000000)); END",
         10},
        // What the view would show must not be taken for progress either.
        {"prefs as a view", "ALTER TABLE prefs RENAME TO store; CREATE VIEW prefs AS SELECT * FROM store", 0},
        {"integer keys", "DROP TABLE prefs; CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)", 0},
        // Each of these refuses the texts that a purchase writes, or any row at all.
        {"STRICT", Rebuilt("(key TEXT PRIMARY KEY, value INT) STRICT"), 10},
        {"a CHECK", Rebuilt("(key TEXT PRIMARY KEY, value CHECK (typeof(value) <> 'text'))"), 10},
        // Checking the file must not run its formulas, which could take all night, nor take their verdict for damage.
        {"a CHECK that its rows break",
         "PRAGMA ignore_check_constraints = 1;" + Rebuilt("(key TEXT PRIMARY KEY, value CHECK (value < 0))"), 10},
        // A value worked out by the file's own formula is none that the game stored.
        {"a computed value", Rebuilt("(key TEXT PRIMARY KEY, stored, value AS (99999))", "key, value"), 0},
        {"an extra NOT NULL column", Rebuilt("(key TEXT PRIMARY KEY, value, stamp NOT NULL)", "key, value, 0"), 10},
        // Every save adds a row, and the last one of a key is what the game wrote last.
        {"no primary key", Rebuilt("(key TEXT, value)") + "; INSERT INTO prefs VALUES ('coins', 12)", 12},
    };
    const auto size = [](const std::string& path) { return fs::exists(path) ? fs::file_size(path) : 0; };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.file);
        fs::remove_all(app.settings.dataFolder);
        app.log.clear();
        app.EditStore([] {
            Prefs::SetInt("coins", 10);
            Prefs::SetString("receipt", "first");
        });
        EditByHand(broken.sql.c_str());

        app.Launch();
        EXPECT_EQ(Prefs::GetInt("coins"), broken.coinsAtLaunch);
        Prefs::SetString("receipt", "second");
        SaveCoins(7);
        app.Restart();
        EXPECT_EQ(Prefs::GetInt("coins"), 7);
        EXPECT_EQ(Prefs::GetString("receipt"), "second");
        app.Quit();

        EXPECT_EQ(app.Logged("The saved game is damaged"), 1);
        EXPECT_EQ(app.Problems().find("Cannot"), std::string::npos) << app.Problems();
        EXPECT_TRUE(fs::exists(File(".damaged-1")));
        EXPECT_LT(size(File()) + size(File("-wal")), 100'000u);
    }
}

TEST_F(Store, WhatStandsWhereTheCopyIsWrittenIsKeptAside) {
    app.EditStore([] { Prefs::SetInt("coins", 10); });
    EditByHand("CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN SELECT 1; END");
    fs::create_directories(File(".new/inside"));
    fs::create_directories(File("-shm/inside"));
    app.Launch();
    SaveCoins(11);
    app.Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), 11);
    EXPECT_TRUE(fs::exists(File(".stray-1/inside")));
    EXPECT_TRUE(fs::exists(File(".stray-2/inside")));
    EXPECT_EQ(app.Logged("it is moved to"), 2);
}

TEST_F(Store, AFileThatCannotBeCopiedForWantOfRoomStaysWhereItIs) {
    app.EditStore([] { Prefs::SetInt("coins", 10); });
    EditByHand(Rebuilt("(key TEXT, value)").append("; INSERT INTO prefs VALUES ('coins', 12)").c_str());
    {
        const FullDisk full;
        app.Launch();
        EXPECT_EQ(Prefs::GetInt("coins"), 12);
        EXPECT_FALSE(fs::exists(File(".damaged-1")));
        SaveCoins(13);
    }
    app.Run(Prefs::RetryInterval + 0.1);
    EXPECT_TRUE(fs::exists(File(".damaged-1")));
    app.Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), 13);
}

/// Does what the store asks of the files and writes down each operation, a line each. After so many of them, if a
/// number is given, it ends the process as a kill would.
class FileDiary : public StoreFiles {
public:
    explicit FileDiary(int diaryPipe = -1, int stopAfter = 0) : left(stopAfter), diary(diaryPipe) {}

    std::vector<std::string> operations;

protected:
    void Rename(const std::string& from, const std::string& to) override {
        StoreFiles::Rename(from, to);
        Done(fmt::format("rename {} to {}", Name(from), Name(to)));
    }
    void Remove(const std::string& path) override {
        StoreFiles::Remove(path);
        Done("remove " + Name(path));
    }
    void Sync(const std::string& path) override {
        StoreFiles::Sync(path);
        Done("sync " + Name(path));
    }

private:
    /// The folder goes by a name of its own, so that the lines are the same in every run.
    static std::string Name(const std::string& path) {
        const std::string name = fs::path(path).filename();
        return name.starts_with("prefs.db") ? name : "folder";
    }

    void Done(const std::string& operation) {
        operations.push_back(operation);
        if (diary >= 0 && write(diary, (operation + "\n").data(), operation.size() + 1) < 0) _exit(1);
        if (left > 0 && --left == 0) _exit(0);
    }

    int left;
    int diary;
};

/// None of the store's files can be renamed or removed, as in a folder on a disk that has turned read-only.
class ReadOnlyFolder : public StoreFiles {
    void Rename(const std::string& from, const std::string& /*to*/) override { Refuse(from); }
    void Remove(const std::string& path) override { Refuse(path); }

    [[noreturn]] static void Refuse(const std::string& path) {
        throw StorageError(path + ": read-only file system", SaveTrouble::ReadOnlyFolder);
    }
};

/// Puts a trigger into the store, which makes it foreign, with 555 coins and the receipt "second" written last. With
/// a journal, that last commit is there and not yet in the file.
void MakeForeign(const std::string& path, bool journal) {
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string edit = fmt::format(
        "PRAGMA journal_mode = {}; CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
        "UPDATE prefs SET value = 555 WHERE key = 'coins';"
        "UPDATE prefs SET value = 'second' WHERE key = 'receipt'",
        journal ? "WAL" : "DELETE");
    EXPECT_EQ(sqlite3_exec(database, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

/// Where each operation stands in the diary, or -1.
int Step(const std::vector<std::string>& operations, const std::string& operation, int after = -1) {
    for (int i = after + 1; i < static_cast<int>(operations.size()); ++i) {
        if (operations[i] == operation) return i;
    }
    return -1;
}

TEST(StoreFilesTest, ARenameNeverTakesThePlaceOfAnything) {
    const TempFolder folder;
    folder.Write("from", "moving");
    folder.Write("file", "kept");
    fs::create_directory(folder.Path() + "/folder");
    fs::create_symlink("nowhere", folder.Path() + "/link");
    for (const char* taken : {"file", "folder", "link"}) {
        SCOPED_TRACE(taken);
        EXPECT_THROW(StoreFiles::System().Rename(folder.Path() + "/from", folder.Path() + "/" + taken), NameTaken);
        EXPECT_EQ(Contents(folder.Path() + "/from"), "moving");
    }
    EXPECT_EQ(Contents(folder.Path() + "/file"), "kept");
    EXPECT_TRUE(fs::is_empty(folder.Path() + "/folder"));
    EXPECT_EQ(fs::read_symlink(folder.Path() + "/link"), "nowhere");
    StoreFiles::System().Rename(folder.Path() + "/from", folder.Path() + "/free");
    EXPECT_EQ(Contents(folder.Path() + "/free"), "moving");
}

// A salvage moves a foreign file aside and a sound copy into its place. Wherever it is stopped, the next start must
// find either the original with its journal or the whole copy, and never a part of either.
TEST_F(Store, AKillAtAnyMomentOfASalvageLosesNothing) {
    for (const bool journal : {false, true}) {
        std::vector<std::string> whole;
        for (int operations = 1;; ++operations) {
            SCOPED_TRACE(fmt::format("{} journal, after operation {}", journal ? "with a" : "without a", operations));
            fs::remove_all(app.settings.dataFolder);
            app.log.clear();
            app.EditStore([] {
                Prefs::SetInt("coins", 777);
                Prefs::SetString("receipt", "first");
            });
            MakeForeign(File(), journal);
            ASSERT_EQ(fs::exists(File("-wal")), journal);
            const std::string original = Contents(File());
            const std::string originalJournal = Contents(File("-wal"));

            int diary[2];
            ASSERT_EQ(pipe(diary), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                alarm(60);
                close(diary[0]);
                FileDiary kill(diary[1], operations);
                app.devices.storeFiles = &kill;
                app.Launch();
                _exit(0);
            }
            close(diary[1]);
            std::string written;
            for (char letter = 0; read(diary[0], &letter, 1) == 1;) written += letter;
            close(diary[0]);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            std::vector<std::string> done;
            for (std::istringstream lines(written); std::getline(lines, done.emplace_back());) {
            }
            done.pop_back();
            // The move took fewer operations than that.
            if (static_cast<int>(done.size()) < operations) {
                whole = done;
                break;
            }
            SCOPED_TRACE("stopped after " + done.back());

            {
                // Where the move cannot go on, the game plays from the newest values without writing them.
                ReadOnlyFolder readOnly;
                app.devices.storeFiles = &readOnly;
                app.Launch();
                EXPECT_EQ(Prefs::GetInt("coins"), 555);
                app.Quit();
                app.devices.storeFiles = nullptr;
                app.log.clear();
            }
            app.Launch();
            EXPECT_EQ(Prefs::GetInt("coins"), 555);
            EXPECT_EQ(Prefs::GetString("receipt"), "second");
            SaveCoins(7);
            app.Restart();
            EXPECT_EQ(Prefs::GetInt("coins"), 7);
            app.Quit();
            EXPECT_LE(app.Logged("The saved game is damaged"), 1);
            EXPECT_EQ(app.Problems().find("Cannot"), std::string::npos) << app.Problems();

            // The original is kept untouched under the damaged-file naming, and nothing else is left beside the store.
            EXPECT_TRUE(Contents(File(".damaged-1")) == original);
            EXPECT_TRUE(Contents(File(".damaged-1-wal")) == originalJournal);
            std::set<std::string> expected{"prefs.db", "prefs.db.damaged-1"};
            if (journal) expected.insert("prefs.db.damaged-1-wal");
            EXPECT_EQ(NamesIn(app.settings.dataFolder), expected);
        }

        // The order that makes it so: the copy is synced before it is marked whole, and the folder synced before the
        // original moves; the original goes aside, then its journal, the folder is synced, and only then does the copy
        // take its place, which is synced in the folder too. A start that finds the file gone takes the copy, and sets
        // the journal beside the file before anything can read it; a sound file without its journal would look like
        // one beside which the copy is a stranger.
        SCOPED_TRACE(fmt::format("{} journal: {}", journal ? "with a" : "without a", fmt::join(whole, ", ")));
        const int synced = Step(whole, "sync prefs.db.new");
        const int marked = Step(whole, "rename prefs.db.new to prefs.db.salvaged-1", synced);
        const int sure = Step(whole, "sync folder", marked);
        const int fileAside = Step(whole, "rename prefs.db to prefs.db.damaged-1", sure);
        const int journalAside = Step(whole, "rename prefs.db-wal to prefs.db.damaged-1-wal", fileAside);
        const int gone = Step(whole, "sync folder", journal ? journalAside : fileAside);
        const int placed = Step(whole, "rename prefs.db.salvaged-1 to prefs.db", gone);
        EXPECT_GE(synced, 0);
        EXPECT_GT(marked, synced);
        EXPECT_GT(sure, marked);
        EXPECT_GT(fileAside, sure);
        EXPECT_EQ(journalAside > fileAside, journal);
        EXPECT_GT(gone, journal ? journalAside : fileAside);
        EXPECT_GT(placed, gone);
        EXPECT_GT(Step(whole, "sync folder", placed), placed);
    }
}

/// The bytes of a sound store that holds these coins, and filler enough to make its file several pages long.
std::string SoundStore(int coins) {
    const TempFolder folder;
    {
        Prefs prefs(folder.Path());
        Prefs::SetInt("coins", coins);
        for (int i = 0; i < 100; ++i) Prefs::SetString(fmt::format("filler {}", i), std::string(100, 'f'));
        prefs.Commit();
    }
    return Contents(folder.Path() + "/prefs.db");
}

/// What stands at a name, told apart well enough to see that it was kept as it was.
std::string WhatStandsAt(const std::string& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return "a link to " + fs::read_symlink(path).string();
    if (fs::is_directory(status)) return "a folder";
    if (fs::is_fifo(status)) return "a FIFO";
    if (fs::is_regular_file(status)) return Contents(path);
    return "nothing";
}

// A copy under the name that a salvage gives its whole copy is taken only where the salvage could have left it: in
// place of a file that is missing, damaged or foreign, and only if it is a plain, sound file of the store. Anything
// else is kept aside, and nothing that was kept before is ever written over.
TEST_F(Store, OnlyACopyThatASalvageCouldHaveLeftIsTaken) {
    const std::string seven = SoundStore(7);
    const TempFolder outside;
    outside.Write("prefs.db", seven);
    struct Copy {
        const char* kind;
        std::vector<std::pair<std::string, std::string>> files;
        /// The coins that it holds, where it would be taken.
        std::optional<int> coins;
        bool link = false;
        bool folder = false;
        bool fifo = false;
    };
    const Copy copies[]{
        {"a sound copy", {{"salvaged-1", seven}}, 7},
        {"a sound copy with a large number", {{"salvaged-2147483647", seven}}, 7},
        {"the newer of two sound copies", {{"salvaged-1", SoundStore(8)}, {"salvaged-2", seven}}, 7},
        {"an empty file", {{"salvaged-1", ""}}, {}},
        {"a cut copy", {{"salvaged-1", seven.substr(0, seven.size() / 2)}}, {}},
        {"random bytes", {{"salvaged-1", std::string(8192, '\x5a')}}, {}},
        {"a copy with a journal beside it", {{"salvaged-1", seven}, {"salvaged-1-journal", "x"}}, {}},
        {"numbers that the store never writes",
         {{"salvaged--3", seven}, {"salvaged-+3", seven}, {"salvaged-03", seven}, {"salvaged-0", seven}},
         {}},
        {"a link to a sound copy", {{"salvaged-1", ""}}, {}, true},
        {"a folder", {{"salvaged-1", ""}}, {}, false, true},
        {"a FIFO", {{"salvaged-1", ""}}, {}, false, false, true},
    };
    // A sound store behind a link is as sound as one without.
    enum class Original { Sound, Linked, Foreign, Missing };
    const TempFolder elsewhere;
    for (const Original original : {Original::Sound, Original::Linked, Original::Foreign, Original::Missing}) {
        for (const Copy& copy : copies) {
            SCOPED_TRACE(fmt::format("{} beside a {} file", copy.kind,
                                     std::array{"sound", "linked", "foreign", "missing"}[static_cast<int>(original)]));
            fs::remove_all(app.settings.dataFolder);
            app.log.clear();
            app.EditStore([] { Prefs::SetInt("coins", 4242); });
            if (original == Original::Foreign) {
                EditByHand("CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN SELECT 1; END");
            }
            if (original == Original::Missing) fs::remove(File());
            if (original == Original::Linked) {
                fs::copy_file(File(), elsewhere.Path() + "/kept.db", fs::copy_options::overwrite_existing);
                fs::remove(File());
                fs::create_symlink(elsewhere.Path() + "/kept.db", File());
            }
            // What earlier runs kept aside, under the first two numbers, which a move must pass over.
            std::ofstream(File(".damaged-1")) << "555 coins, kept";
            std::ofstream(File(".damaged-2-wal")) << "a journal, kept";
            for (const auto& [ending, contents] : copy.files) {
                const std::string path = File("." + ending);
                if (copy.link) {
                    fs::create_symlink(outside.Path() + "/prefs.db", path);
                } else if (copy.folder) {
                    fs::create_directory(path);
                } else if (copy.fifo) {
                    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                } else {
                    std::ofstream(path, std::ios::binary) << contents;
                }
            }
            std::map<std::string, std::string> before;
            for (const std::string& name : NamesIn(app.settings.dataFolder)) {
                before[name] = WhatStandsAt(app.settings.dataFolder + "/" + name);
            }

            app.Launch();
            const bool sound = original == Original::Sound || original == Original::Linked;
            const bool taken = copy.coins && !sound;
            std::optional<int> coins = taken ? copy.coins : std::optional<int>(4242);
            if (original == Original::Missing && !taken) coins.reset();
            EXPECT_EQ(Prefs::Has("coins") ? std::optional(Prefs::GetInt("coins")) : std::nullopt, coins);

            // Each name that was there stands somewhere, as it was; only the copy that was taken is the store now.
            std::map<std::string, std::string> after;
            for (const std::string& name : NamesIn(app.settings.dataFolder)) {
                after[name] = WhatStandsAt(app.settings.dataFolder + "/" + name);
            }
            EXPECT_TRUE(after["prefs.db.damaged-1"] == before["prefs.db.damaged-1"]);
            EXPECT_TRUE(after["prefs.db.damaged-2-wal"] == before["prefs.db.damaged-2-wal"]);
            EXPECT_TRUE(!sound || after["prefs.db"] == before["prefs.db"]);
            EXPECT_TRUE(original != Original::Foreign || after["prefs.db.damaged-3"] == before["prefs.db"]);
            int strays = 0;
            for (const auto& [name, what] : before) {
                if (!name.starts_with("prefs.db.salvaged-")) continue;
                const bool adopted = taken && name == "prefs.db." + copy.files.back().first;
                if (adopted) continue;
                ++strays;
                const std::string kept = fmt::format("prefs.db.stray-{}", strays);
                EXPECT_TRUE(after[kept] == what) << name << " as " << kept;
                EXPECT_EQ(app.Logged(fmt::format("'{}/{}' is no copy", app.settings.dataFolder, name)), 1) << name;
            }
            EXPECT_EQ(app.Logged("is no copy"), strays);
            EXPECT_EQ(app.Logged("It is kept as"), original == Original::Foreign ? 1 : 0);
            EXPECT_TRUE(WhatStandsAt(outside.Path() + "/prefs.db") == seven);

            // The game saves, and plays on from it the next time.
            SaveCoins(99);
            app.Restart();
            EXPECT_EQ(Prefs::GetInt("coins"), 99);
            app.Quit();
        }
    }
}

/// A file system that cannot sync a folder, and says so, as some network and user-space ones do.
class NoFolderSync : public StoreFiles {
    void Sync(const std::string& path) override {
        if (fs::is_directory(path)) throw StorageError(path + " cannot be synced: Operation not supported");
        StoreFiles::Sync(path);
    }
};

TEST_F(Store, AFolderThatCannotBeSyncedStillSaves) {
    NoFolderSync files;
    app.devices.storeFiles = &files;
    app.EditStore([] {
        Prefs::SetInt("coins", 777);
        Prefs::SetString("receipt", "first");
    });
    MakeForeign(File(), true);
    app.Launch();
    EXPECT_EQ(Prefs::GetInt("coins"), 555);
    SaveCoins(7);
    EXPECT_EQ(app.Committed("coins"), PrefValue(7));
    app.Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), 7);
    EXPECT_EQ(Prefs::GetString("receipt"), "second");
    EXPECT_FALSE(Prefs::Trouble());
    EXPECT_EQ(NamesIn(app.settings.dataFolder),
              (std::set<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal", "prefs.db.damaged-1",
                                     "prefs.db.damaged-1-wal"}));
}

/// As a disk with this much room.
class DiskWithRoom : public FileDiary {
public:
    std::uintmax_t room = 0;

    std::uintmax_t Room(const std::string& /*folder*/) override { return room; }
};

// A copy takes no more room than what it is made from. Where there is less, making one would read the whole file and
// fill the disk, only to fail, again each time that saving is tried.
TEST_F(Store, AFileIsCopiedOnlyWhereThereIsRoomForTheCopy) {
    app.EditStore([] { Prefs::SetInt("coins", 10); });
    EditByHand(Rebuilt("(key TEXT, value)").append("; INSERT INTO prefs VALUES ('coins', 12)").c_str());
    DiskWithRoom disk;
    disk.room = fs::file_size(File()) - 1;
    app.devices.storeFiles = &disk;
    app.Launch();
    EXPECT_EQ(Prefs::GetInt("coins"), 12);
    EXPECT_EQ(Prefs::Trouble(), SaveTrouble::FullDisk);
    app.Run(3 * Prefs::RetryInterval);
    EXPECT_EQ(disk.operations, std::vector<std::string>{});

    disk.room = fs::file_size(File());
    app.Run(Prefs::RetryInterval + 0.1);
    EXPECT_FALSE(Prefs::Trouble());
    EXPECT_TRUE(fs::exists(File(".damaged-1")));
    EXPECT_EQ(app.Committed("coins"), PrefValue(12));
}

TEST_F(Store, AFailedCommitIsLoggedOnceAndTriedAgain) {
    app.EditStore([] { Prefs::SetInt("bombs", 1); });
    app.Launch();
    {
        const FullDisk full;
        Prefs::Delete("bombs");
        for (int coins = 1; coins <= 600; ++coins) SaveCoins(coins);
    }
    EXPECT_EQ(app.Logged("Cannot save the game"), 1);
    EXPECT_EQ(Prefs::GetInt("coins"), 600);
    EXPECT_FALSE(app.Committed("coins"));

    app.Run(Prefs::RetryInterval + 0.1);
    EXPECT_EQ(app.Committed("coins"), PrefValue(600));
    EXPECT_FALSE(app.Committed("bombs"));
}

// SQLite goes on writing into a file that has been deleted, so everything from then on would go at the quit.
TEST_F(Store, AFileRemovedWhileTheGameRunsIsSavedAnew) {
    const std::vector<std::function<void()>> removals{
        [&] { fs::remove_all(app.settings.dataFolder); },
        [&] {
            for (const std::string ending : {"", "-wal", "-shm"}) fs::remove(File(ending));
        },
        // What the journal holds belongs to the file that is gone, and is nothing to play into the new one.
        [&] { fs::remove(File()); },
    };
    for (const auto& remove : removals) {
        SCOPED_TRACE(&remove - removals.data());
        app.log.clear();
        app.EditStore([] { Prefs::SetInt("bombs", 2); });
        app.Launch();
        SaveCoins(10);
        remove();
        SaveCoins(20);
        EXPECT_EQ(app.Committed("coins"), PrefValue(20));
        EXPECT_EQ(app.Committed("bombs"), PrefValue(2));
        EXPECT_FALSE(Prefs::Trouble());
        EXPECT_THROW(FolderLock{app.settings.dataFolder}, FolderInUse);
        EXPECT_EQ(app.Problems(),
                  fmt::format("The saved game was deleted or moved while the game ran; it is saved anew in '{}'.\n",
                              app.settings.dataFolder));
        EXPECT_FALSE(fs::exists(File(".damaged-1-wal")));
        app.Kill();
        app.Launch();
        EXPECT_EQ(Prefs::GetInt("coins"), 20);

        // Going to the background puts it back even when nothing has changed since.
        app.Running().EnterBackground();
        app.Running().EnterForeground();
        remove();
        app.Running().EnterBackground();
        ASSERT_EQ(app.Committed("coins"), PrefValue(20));
        app.Quit();
    }
}

TEST_F(Store, ProgressLoadsFromADiskThatCannotBeWritten) {
    app.EditStore([] { Prefs::SetInt("coins", 10); });
    {
        const FullDisk full;
        app.Launch();
        SaveCoins(Prefs::GetInt("coins") + 1);
    }
    EXPECT_EQ(app.Logged("Cannot save the game"), 1);
    app.Quit();
    EXPECT_EQ(app.Committed("coins"), PrefValue(11));
}

// Nothing may change for a long while after such a launch, and the notice must not go on saying that saving fails.
TEST_F(Store, SavingThatFailedAtLaunchIsTriedAgainWithNothingToSave) {
    app.EditStore([] { Prefs::SetInt("coins", 10); });
    {
        const FullDisk full;
        app.Launch();
    }
    ASSERT_TRUE(Prefs::Trouble());
    app.Run(Prefs::RetryInterval + 0.1);
    EXPECT_FALSE(Prefs::Trouble());
    EXPECT_EQ(app.Logged("The game is being saved again."), 1);
    SaveCoins(11);
    EXPECT_EQ(app.Committed("coins"), PrefValue(11));
}

TEST_F(Store, AFolderThatComesWithinReachIsUsedUnlessItHoldsUnreadProgress) {
    const std::string folder = app.settings.dataFolder += "/saves";
    std::ofstream(folder) << "in the way";
    app.Launch();
    SaveCoins(500);
    fs::remove(folder);
    app.Run(Prefs::RetryInterval + 0.1);
    EXPECT_EQ(app.Committed("coins"), PrefValue(500));
    app.Quit();

    fs::rename(folder, folder + "-away");
    std::ofstream(folder) << "in the way";
    app.Launch();
    SaveCoins(1);
    fs::remove(folder);
    fs::rename(folder + "-away", folder);
    app.Quit();
    EXPECT_EQ(app.Committed("coins"), PrefValue(500));
}

} // namespace
} // namespace Velloran
