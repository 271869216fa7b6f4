// The settings store: the game's persistent key-value state.
//
// An SQLite database "settings.sqlite3" in the data folder with one table
//     settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)
// Each value keeps its own SQLite type: integers (and booleans, as 0 and 1)
// are INTEGER, floats and doubles REAL, strings TEXT, so the file can be read
// with the sqlite3 shell. A value read through another type converts the way
// SQLite converts (an integer read as a float, a number read as a string, ...).
//
// Writes and durability:
// - A set that stores what the key already holds (same type, same value)
//   writes nothing.
// - Inside a batch (a Settings::Batch alive; the runtime holds one for every
//   frame, the program one for its launch) the writes go into one
//   transaction, committed when the outermost batch ends: a frame's writes
//   are on disk, and seen by other connections, once the frame ends. Outside
//   any batch every set and delete is committed before it returns. flush()
//   (and the destructor) commits whatever is pending at once.
// - The store runs in write-ahead-log mode with synchronous=FULL: one commit
//   costs one sync of the log (a rollback journal costs three or more), reads
//   never wait for it, and a commit is atomic. A process killed at any moment
//   loses only the batch still open (never part of one), and after a power
//   loss the store holds every committed batch, as far as the disk keeps what
//   it was told to sync.
//
// Keys are any text (dots, spaces, slashes, quotes); they only ever reach
// SQLite as bound parameters.
//
// Failures never stop the game:
// - an index that does not hold exactly the rows of its table (found when the
//   store is opened, or when a lookup reports a damaged store during play) is
//   rebuilt from the table in place, keeping every row, and logged;
// - a file that is not a database, is corrupt or truncated, holds tables of
//   another shape, or cannot be mended as above (at the start or during play)
//   is logged, renamed aside to "settings.sqlite3.corrupt-<UTC time>" (never
//   deleted) and replaced by a fresh store (during play the fresh store gets
//   every value the old one still gives);
// - a store that cannot be written (a read-only file or folder) is read, and
//   its values live in memory for the run, with one log line;
// - a data folder that cannot be created, or a store that cannot be opened or
//   written, is logged and the values live in memory for the rest of the run.
//
// A key never written reads as 0, false, 0.0 or "" (or the default given).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Runtime.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Settings {
public:
    // dataDir: the folder of the store (created when missing); empty keeps the
    // values in memory.
    explicit Settings(const std::string& dataDir);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    // Whole numbers past the int range (seconds since the epoch, say).
    int64_t getInteger64ForKey(const std::string& key, int64_t defaultValue = 0) const;
    void setInteger64ForKey(const std::string& key, int64_t value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setFloatForKey(const std::string& key, float value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    void setDoubleForKey(const std::string& key, double value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);
    // Commits the writes of the open batch now (nothing to do outside one).
    void flush();

    // While one is alive the store's writes gather in one transaction;
    // batches nest, the outermost one commits when it ends.
    class Batch {
    public:
        explicit Batch(Settings& store) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Settings& store_;
    };
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    // Commits made on the file so far (each is one transaction).
    long commitCount() const { return commits_; }

    // The store's file ("" while the values live in memory only).
    const std::string& path() const { return path_; }
    // True while the values live in memory only.
    bool inMemory() const { return path_.empty(); }
    // Where a broken store was moved this run ("" when none was).
    const std::string& setAsidePath() const { return setAside_; }

private:
    enum class OpenResult { Ok, Broken, Unusable };
    OpenResult openFile(const std::string& file, std::string& why);
    OpenResult checkShape(std::string& why);
    OpenResult reshape(std::string& why);
    bool rebuildIndexes(const std::string& verdict, std::string& why);
    OpenResult openReadOnly(const std::string& file, std::string& why);
    bool setAside(const std::string& file, const std::string& why);
    // Mends or replaces a store that a lookup or write of `key` found damaged.
    bool recover(const std::string& key, const std::string& err);
    bool useWriteAheadLog();
    bool prepare();
    void openMemory();
    void closeDb();
    void writeFailed(const std::string& key, const char* what);
    // Same: answers whether the select statement, positioned on the key's row,
    // already holds the value to be written. Bind binds it as parameter 2.
    template <typename Same, typename Bind>
    void put(const std::string& key, Same same, Bind bind);
    // Opens the batch's transaction before its first write; false on failure
    // (the store has then moved to memory).
    bool beginWrite(const std::string& key);
    // Commits after a write outside a batch.
    void endWrite();
    void commit();
    // Positions the select statement on the key's row; false when absent.
    bool find(const std::string& key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
    std::string setAside_;
    int batchDepth_ = 0;
    bool inTransaction_ = false;
    long commits_ = 0;
};

}  // namespace engine
