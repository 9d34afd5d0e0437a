#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <sqlite3.h>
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

/// Does what the store asks of the files, and after so many operations ends the process as a kill would, once it
/// has written down which one that was.
class KillAfter : public StoreFiles {
public:
    KillAfter(int operations, int diaryPipe) : left(operations), diary(diaryPipe) {}

private:
    void Rename(const std::string& from, const std::string& to) override {
        StoreFiles::Rename(from, to);
        Done(fmt::format("rename {} to {}", fs::path(from).filename().string(), fs::path(to).filename().string()));
    }
    void Remove(const std::string& path) override {
        StoreFiles::Remove(path);
        Done("remove " + fs::path(path).filename().string());
    }
    void Sync(const std::string& path) override {
        StoreFiles::Sync(path);
        Done("sync " + fs::path(path).filename().string());
    }

    void Done(const std::string& operation) {
        if (--left > 0) return;
        if (write(diary, operation.data(), operation.size()) < 0) _exit(1);
        _exit(0);
    }

    int left;
    int diary;
};

/// While it lasts, none of the store's files can be renamed or removed, as in a folder on a disk that has turned
/// read-only.
class ReadOnlyFolder : public StoreFiles {
public:
    ReadOnlyFolder() { Use(this); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() override { Use(nullptr); }

private:
    void Rename(const std::string& from, const std::string& /*to*/) override { Refuse(from); }
    void Remove(const std::string& path) override { Refuse(path); }

    [[noreturn]] static void Refuse(const std::string& path) {
        throw StorageError(path + ": read-only file system", SaveTrouble::ReadOnlyFolder);
    }
};

// A salvage moves a foreign file aside and a sound copy into its place. Wherever it is stopped, the next start must
// find either the original with its journal or the whole copy, and never a part of either.
TEST_F(Store, AKillAtAnyMomentOfASalvageLosesNothing) {
    for (const bool journal : {false, true}) {
        int renames = 0;
        for (int operations = 1;; ++operations) {
            SCOPED_TRACE(fmt::format("{} journal, after operation {}", journal ? "with a" : "without a", operations));
            fs::remove_all(app.settings.dataFolder);
            app.log.clear();
            app.EditStore([] {
                Prefs::SetInt("coins", 777);
                Prefs::SetString("receipt", "first");
            });
            // The trigger makes the file foreign. With a journal, the last commit is there and not yet in the file.
            sqlite3* database = nullptr;
            sqlite3_open(File().c_str(), &database);
            sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            const std::string edit = fmt::format(
                "PRAGMA journal_mode = {}; CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                "UPDATE prefs SET value = 555 WHERE key = 'coins';"
                "UPDATE prefs SET value = 'second' WHERE key = 'receipt'",
                journal ? "WAL" : "DELETE");
            EXPECT_EQ(sqlite3_exec(database, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(database);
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
                KillAfter kill(operations, diary[1]);
                StoreFiles::Use(&kill);
                app.Launch();
                _exit(0);
            }
            close(diary[1]);
            std::string stoppedAfter;
            for (char letter = 0; read(diary[0], &letter, 1) == 1;) stoppedAfter += letter;
            close(diary[0]);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            // The move took fewer operations than that.
            if (stoppedAfter.empty()) break;
            renames += stoppedAfter.starts_with("rename ");
            SCOPED_TRACE("stopped after " + stoppedAfter);

            {
                // Where the move cannot go on, the game plays from the newest values without writing them.
                const ReadOnlyFolder readOnly;
                app.Launch();
                EXPECT_EQ(Prefs::GetInt("coins"), 555);
                app.Quit();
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
            std::set<std::string> files;
            for (const auto& entry : fs::directory_iterator(app.settings.dataFolder)) {
                files.insert(entry.path().filename());
            }
            std::set<std::string> expected{"prefs.db", "prefs.db.damaged-1"};
            if (journal) expected.insert("prefs.db.damaged-1-wal");
            EXPECT_EQ(files, expected);
        }
        // The copy is marked whole, the original goes aside with its journal, and the copy takes its place.
        EXPECT_GE(renames, journal ? 4 : 3);
    }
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
