#include "engine/Settings.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

const char* const kFileName = "settings.sqlite3";
const char* const kCreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool isContentError(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Resets a statement (and its bindings) when leaving a scope.
struct StmtReset {
    sqlite3_stmt* stmt;
    ~StmtReset() {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

void bindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Runs a check pragma: SQLITE_OK with its first line in `verdict` ("ok" for
// a sound store), or the error code with its message there.
int check(sqlite3* db, const char* pragma, std::string& verdict) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else {
        verdict = sqlite3_errmsg(db);
        if (rc == SQLITE_DONE) rc = SQLITE_ERROR;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// The rows of the settings table, counted from the table itself (not from an
// index that may have lost some); -1 when it cannot be counted.
long long tableRows(sqlite3* db) {
    long long n = -1;
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM settings NOT INDEXED", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        n = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return n;
}

// Every key and value the settings table of `from` holds, read from the
// table itself, into `upsert` (INSERT OR REPLACE of key and value, another
// connection); of a key held twice the row read last wins. Returns the rows
// copied.
long long copyRows(sqlite3* from, sqlite3_stmt* upsert) {
    long long n = 0;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT key, value FROM settings NOT INDEXED", -1, &all, nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW) {
            sqlite3_bind_value(upsert, 1, sqlite3_column_value(all, 0));
            sqlite3_bind_value(upsert, 2, sqlite3_column_value(all, 1));
            if (sqlite3_step(upsert) == SQLITE_DONE) ++n;
            sqlite3_reset(upsert);
        }
        sqlite3_clear_bindings(upsert);
    }
    sqlite3_finalize(all);
    return n;
}

}  // namespace

// The open sequence: create the folder, open and check the file; a broken file
// is moved aside and replaced; anything that cannot be opened or written falls
// back to a store in memory.
Settings::Settings(const std::string& dataDir) {
    if (dataDir.empty()) {
        log("Settings: no data folder given; settings are kept in memory for this run");
        openMemory();
        return;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        log("Settings: cannot create the data folder %s (%s); settings are kept in memory for this run",
            dataDir.c_str(), ec ? ec.message().c_str() : "not a folder");
        openMemory();
        return;
    }
    std::string file = dataDir;
    if (file.back() != '/') file += '/';
    file += kFileName;

    std::string why;
    OpenResult result = openFile(file, why);
    if (result == OpenResult::Ok) {
        path_ = file;
        return;
    }
    closeDb();
    // A store that cannot be written (a read-only file or folder) is still
    // read: the run shows the progress and keeps its changes in memory.
    if (result == OpenResult::Unusable && isFile(file)) {
        std::string whyNot = why;
        result = openReadOnly(file, whyNot);
        if (result == OpenResult::Ok) return;
        if (result == OpenResult::Broken) why = whyNot;
    }
    if (result == OpenResult::Unusable) {
        log("Settings: cannot open %s (%s); settings are kept in memory for this run", file.c_str(), why.c_str());
        openMemory();
        return;
    }
    if (!setAside(file, why)) {
        openMemory();
        return;
    }
    if (openFile(file, why) == OpenResult::Ok) {
        path_ = file;
        return;
    }
    closeDb();
    log("Settings: cannot create a fresh store at %s (%s); settings are kept in memory for this run", file.c_str(),
        why.c_str());
    openMemory();
}

// Keeps a broken store (and any journal of it) under a new name, never
// deleting it; false (logged) when it cannot be moved.
bool Settings::setAside(const std::string& file, const std::string& why) {
    std::string target = file + ".corrupt-" + utcStamp();
    for (int n = 2; exists(target); ++n) target = file + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        log("Settings: %s is not a usable settings store (%s) and cannot be moved aside; settings are kept in "
            "memory for this run",
            file.c_str(), why.c_str());
        return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string side = file + suffix;
        if (exists(side)) std::rename(side.c_str(), (target + suffix).c_str());
    }
    log("Settings: %s is not a usable settings store (%s); moved it to %s and started a fresh store", file.c_str(),
        why.c_str(), target.c_str());
    setAside_ = target;
    return true;
}

Settings::~Settings() {
    commit();
    closeDb();
}

// Opens `file` and checks it; `why` tells what went wrong. A file that could
// not be reached at all (permissions, a lock held elsewhere, an I/O error) is
// Unusable and stays where it is; Broken is for what the file holds.
Settings::OpenResult Settings::openFile(const std::string& file, std::string& why) {
    auto fail = [&](int rc, const std::string& what) {
        why = what;
        return isContentError(rc) ? OpenResult::Broken : OpenResult::Unusable;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // A file this user may not write opens read-only without a word.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    sqlite3_busy_timeout(db_, 2000);

    // Every commit synced (the log's switch comes once the file proved ours:
    // it rewrites the header, and a file set aside must stay as it was).
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

    // The b-trees first, then whether every index holds exactly the rows of
    // its table (the quick check leaves that out: an index that lost its
    // entries passes it, and every lookup then finds nothing).
    std::string verdict;
    rc = check(db_, "PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK) return fail(rc, verdict);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, verdict);
    rc = check(db_, "PRAGMA integrity_check", verdict);
    if (rc != SQLITE_OK) return fail(rc, verdict);
    if (verdict != "ok" && !rebuildIndexes(verdict, why)) return OpenResult::Broken;

    OpenResult shape = checkShape(why);
    if (shape != OpenResult::Ok) return shape;
    if (!useWriteAheadLog()) return fail(SQLITE_CANTOPEN, sqlite3_errmsg(db_));
    if (!prepare()) return fail(SQLITE_CANTOPEN, sqlite3_errmsg(db_));
    return OpenResult::Ok;
}

// The file must hold exactly our one table (or nothing yet, then it gets it).
Settings::OpenResult Settings::checkShape(std::string& why) {
    auto fail = [&](int rc, const std::string& what) {
        why = what;
        return isContentError(rc) ? OpenResult::Broken : OpenResult::Unusable;
    };
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db_, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &stmt,
        nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    std::string err = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc, err);
    if (tables.empty()) {
        // A fresh store is made without syncs: it holds nothing to lose yet,
        // and a store left half made is set aside and made again next time.
        sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        if (!useWriteAheadLog()) return fail(SQLITE_CANTOPEN, sqlite3_errmsg(db_));
        rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
        rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? OpenResult::Ok : fail(rc, sqlite3_errmsg(db_));
    }
    // Tables of anyone else's beside ours are left alone; a file without our
    // table is not a settings store.
    if (std::find(tables.begin(), tables.end(), "settings") == tables.end())
        return fail(SQLITE_FORMAT, "it holds tables but no settings table");
    if (tables.size() > 1)
        log("Settings: %s also holds %zu other tables; they are left alone", sqlite3_db_filename(db_, "main"),
            tables.size() - 1);

    // Columns: cid, name, type, notnull, dflt_value, pk.
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &stmt, nullptr);
    int columns = 0;
    bool keyOk = false, valueOk = false;
    bool hasKey = false, hasValue = false;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
        ++columns;
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string name = text(1), type = text(2);
        std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
        bool notNull = sqlite3_column_int(stmt, 3) != 0;
        int pk = sqlite3_column_int(stmt, 5);
        if (name == "key") {
            hasKey = true;
            keyOk = type == "TEXT" && notNull && pk == 1;
        }
        if (name == "value") {
            hasValue = true;
            valueOk = notNull && pk == 0;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
    if (columns == 2 && keyOk && valueOk) return OpenResult::Ok;
    if (!hasKey || !hasValue) return fail(SQLITE_FORMAT, "its settings table has another shape");
    return reshape(why);
}

// A settings table with key and value columns but other declarations (made by
// hand, say) keeps its values: it is rebuilt in our shape in one transaction.
// Rows without a key or a value are dropped; of two rows with one key the
// later one wins.
Settings::OpenResult Settings::reshape(std::string& why) {
    const char* const steps =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE settings_reshaped(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
        "INSERT OR REPLACE INTO settings_reshaped(key, value) "
        "  SELECT CAST(key AS TEXT), value FROM settings WHERE key IS NOT NULL AND value IS NOT NULL ORDER BY rowid;"
        "DROP TABLE settings;"
        "ALTER TABLE settings_reshaped RENAME TO settings;"
        "COMMIT;";
    const long long before = tableRows(db_);
    char* err = nullptr;
    int rc = sqlite3_exec(db_, steps, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        why = std::string("its settings table could not be rebuilt: ") + (err ? err : sqlite3_errmsg(db_));
        sqlite3_free(err);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return isContentError(rc) ? OpenResult::Broken : OpenResult::Unusable;
    }
    const char* file = sqlite3_db_filename(db_, "main");
    log("Settings: the settings table of %s had another shape; rebuilt it keeping its values (%lld rows, %lld "
        "kept; rows without a key or a value and earlier rows of a repeated key dropped)",
        file ? file : "", before, tableRows(db_));
    return OpenResult::Ok;
}

// An index that does not hold exactly the rows of its table (the b-trees
// themselves being sound) is rebuilt from the table in place: every row is
// kept. False, with `why`, when that fails (two rows of one key, say) or the
// store is still not sound afterwards.
bool Settings::rebuildIndexes(const std::string& verdict, std::string& why) {
    const long long rows = tableRows(db_);
    int rc = sqlite3_exec(db_, "REINDEX", nullptr, nullptr, nullptr);
    std::string after;
    if (rc == SQLITE_OK) rc = check(db_, "PRAGMA integrity_check", after);
    else after = sqlite3_errmsg(db_);
    if (rc != SQLITE_OK || after != "ok") {
        why = "its index does not match its table (" + verdict + ") and cannot be rebuilt: " + after;
        return false;
    }
    const char* file = sqlite3_db_filename(db_, "main");
    log("Settings: the index of %s did not match its table (%s); rebuilt it from the table, keeping all %lld rows",
        file ? file : "", verdict.c_str(), rows);
    return true;
}

// A store that cannot be written is read as it is and its values are kept
// in memory for the run. A store in write-ahead-log mode in a folder that
// cannot be written has no shared index to read through; it is then read as
// an unchanging file (a log beside it, left by a run that was cut short,
// cannot be read that way). Broken when what it holds is not a usable store,
// Unusable when it cannot be read at all.
Settings::OpenResult Settings::openReadOnly(const std::string& file, std::string& why) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int flags = SQLITE_OPEN_READONLY | (attempt == 1 ? SQLITE_OPEN_URI : 0);
        std::string verdict;
        int rc = sqlite3_open_v2(attempt == 0 ? file.c_str() : uri.c_str(), &db_, flags, nullptr);
        if (rc == SQLITE_OK) rc = check(db_, "PRAGMA quick_check", verdict);
        else verdict = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const bool sound = rc == SQLITE_OK && verdict == "ok";
        const long long rows = sound ? tableRows(db_) : -1;
        if (rows < 0) {
            closeDb();
            if (rc != SQLITE_OK && !isContentError(rc)) continue;  // cannot read it this way
            why = sound ? "it holds no settings table" : verdict;
            return OpenResult::Broken;
        }
        std::string indexes;
        check(db_, "PRAGMA integrity_check", indexes);
        log("Settings: %s cannot be written (%s); read its %lld values%s, and changes are kept for this run only",
            file.c_str(), why.c_str(), rows, indexes == "ok" ? "" : " from its table (its index does not match it)");
        if (attempt == 1 && exists(file + "-wal"))
            log("Settings: the write-ahead log beside %s cannot be read without writing; read the main file alone",
                file.c_str());
        openMemory();
        return OpenResult::Ok;
    }
    return OpenResult::Unusable;
}

// A write-ahead log synced at every commit: a commit costs one sync of the
// log, and a committed batch survives a process kill and a power loss. Where
// the file system cannot hold the log's shared index, SQLite keeps the
// rollback journal, which promises the same at more syncs per commit.
bool Settings::useWriteAheadLog() {
    return sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Settings::prepare() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &upsert_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
}

void Settings::closeDb() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Switches to a store in memory, taking along whatever the current store still
// answers.
void Settings::openMemory() {
    sqlite3* old = db_;
    sqlite3_stmt* oldStmts[] = {select_, upsert_, delete_};
    db_ = nullptr;
    select_ = upsert_ = delete_ = nullptr;

    bool ok = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK && prepare();
    if (!ok) {
        log("Settings: cannot make a store in memory (%s); settings are not kept",
            db_ ? sqlite3_errmsg(db_) : "out of memory");
        closeDb();
    }
    if (old) {
        if (ok) copyRows(old, upsert_);
        for (sqlite3_stmt* s : oldStmts) sqlite3_finalize(s);
        sqlite3_close(old);  // rolls back a batch left open: its values moved along above
    }
    path_.clear();
    inTransaction_ = false;
}

void Settings::writeFailed(const std::string& key, const char* what) {
    log("Settings: cannot store key '%s' in %s (%s); settings are kept in memory for the rest of this run", key.c_str(),
        path_.c_str(), what);
    openMemory();
}

bool Settings::beginWrite(const std::string& key) {
    if (inMemory() || batchDepth_ == 0 || inTransaction_) return true;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        inTransaction_ = true;
        return true;
    }
    writeFailed(key, sqlite3_errmsg(db_));
    return false;
}

void Settings::endWrite() {
    if (!inMemory() && !inTransaction_) ++commits_;  // a write outside a batch commits by itself
}

void Settings::commit() {
    if (!inTransaction_) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        inTransaction_ = false;
        ++commits_;
        return;
    }
    log("Settings: cannot commit the latest values to %s (%s); settings are kept in memory for the rest of this "
        "run",
        path_.c_str(), sqlite3_errmsg(db_));
    openMemory();
}

void Settings::endBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) commit();
}

template <typename Same, typename Bind>
void Settings::put(const std::string& key, Same same, Bind bind) {
    if (find(key)) {
        StmtReset guard{select_};
        if (same(select_)) return;  // already stored: nothing to write
    }
    for (int attempt = 0; attempt < 2 && upsert_; ++attempt) {
        if (!beginWrite(key)) continue;  // now in memory: try there
        int rc;
        std::string err;
        {
            StmtReset guard{upsert_};
            bindKey(upsert_, key);
            bind(upsert_);
            rc = sqlite3_step(upsert_);
            if (rc != SQLITE_DONE) err = sqlite3_errmsg(db_);
        }
        if (rc == SQLITE_DONE) {
            endWrite();
            return;
        }
        if (inMemory()) {
            log("Settings: cannot store key '%s' (%s)", key.c_str(), err.c_str());
            return;
        }
        if (attempt == 0 && isContentError(rc) && recover(key, err)) continue;
        writeFailed(key, err.c_str());  // then try once more, in memory
    }
}

bool Settings::find(const std::string& key) const {
    for (int attempt = 0; attempt < 2 && select_; ++attempt) {
        sqlite3_reset(select_);
        bindKey(select_, key);
        int rc = sqlite3_step(select_);
        if (rc == SQLITE_ROW) return true;
        const std::string err = sqlite3_errmsg(db_);
        sqlite3_reset(select_);
        sqlite3_clear_bindings(select_);
        if (rc == SQLITE_DONE) return false;
        // Reading never changes a value, but mending the store underneath does.
        if (attempt == 0 && isContentError(rc) && const_cast<Settings*>(this)->recover(key, err)) continue;
        log("Settings: cannot read key '%s' (%s)", key.c_str(), err.c_str());
        return false;
    }
    return false;
}

// A store found damaged during play is handled as when it is opened: an index
// that does not match its table is rebuilt in place; a store that cannot be
// mended is set aside and replaced by a fresh store holding every value it
// still gives. True when the key is worth looking up (or writing) again.
bool Settings::recover(const std::string& key, const std::string& err) {
    if (inMemory()) return false;
    const std::string file = path_;
    log("Settings: key '%s' of %s reads as damaged (%s); checking the store", key.c_str(), file.c_str(), err.c_str());
    std::string verdict, why;
    int rc = check(db_, "PRAGMA quick_check", verdict);
    if (rc == SQLITE_OK && verdict == "ok") rc = check(db_, "PRAGMA integrity_check", verdict);
    else if (rc == SQLITE_OK) why = verdict;
    if (rc == SQLITE_OK && why.empty() && (verdict == "ok" || rebuildIndexes(verdict, why))) {
        inTransaction_ = inTransaction_ && !sqlite3_get_autocommit(db_);
        return true;
    }
    if (why.empty()) why = verdict;

    openMemory();  // takes along every value the store still gives
    if (!setAside(file, why)) return true;
    sqlite3* mem = db_;
    sqlite3_stmt* memStmts[] = {select_, upsert_, delete_};
    db_ = nullptr;
    select_ = upsert_ = delete_ = nullptr;
    std::string whyNot;
    bool fresh = openFile(file, whyNot) == OpenResult::Ok &&
                 sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    long long carried = fresh ? copyRows(mem, upsert_) : 0;
    if (fresh && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fresh = false;
    if (fresh) {
        path_ = file;
        ++commits_;
        log("Settings: carried the %lld values %s still gave into the fresh store", carried, setAside_.c_str());
        for (sqlite3_stmt* s : memStmts) sqlite3_finalize(s);
        sqlite3_close(mem);
        return true;
    }
    if (whyNot.empty() && db_) whyNot = sqlite3_errmsg(db_);
    closeDb();
    log("Settings: cannot create a fresh store at %s (%s); settings are kept in memory for this run", file.c_str(),
        whyNot.c_str());
    db_ = mem;
    select_ = memStmts[0];
    upsert_ = memStmts[1];
    delete_ = memStmts[2];
    return true;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    if (!find(key)) return defaultValue;
    StmtReset guard{select_};
    sqlite3_int64 v = sqlite3_column_int64(select_, 0);
    return static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
}

namespace {

bool holdsInteger(sqlite3_stmt* s, sqlite3_int64 v) {
    return sqlite3_column_type(s, 0) == SQLITE_INTEGER && sqlite3_column_int64(s, 0) == v;
}

// Bit for bit, so that 0.0 and -0.0 stay apart.
bool holdsReal(sqlite3_stmt* s, double v) {
    if (sqlite3_column_type(s, 0) != SQLITE_FLOAT) return false;
    double stored = sqlite3_column_double(s, 0);
    return std::memcmp(&stored, &v, sizeof v) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): bits on purpose
}

bool holdsText(sqlite3_stmt* s, const std::string& v) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
    const unsigned char* text = sqlite3_column_text(s, 0);
    const int bytes = sqlite3_column_bytes(s, 0);
    return static_cast<size_t>(bytes) == v.size() && (v.empty() || std::memcmp(text, v.data(), v.size()) == 0);
}

}  // namespace

void Settings::setIntegerForKey(const std::string& key, int value) {
    put(
        key, [value](sqlite3_stmt* s) { return holdsInteger(s, value); },
        [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

int64_t Settings::getInteger64ForKey(const std::string& key, int64_t defaultValue) const {
    if (!find(key)) return defaultValue;
    StmtReset guard{select_};
    return static_cast<int64_t>(sqlite3_column_int64(select_, 0));
}

void Settings::setInteger64ForKey(const std::string& key, int64_t value) {
    put(
        key, [value](sqlite3_stmt* s) { return holdsInteger(s, static_cast<sqlite3_int64>(value)); },
        [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(value)); });
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
    if (!find(key)) return defaultValue;
    StmtReset guard{select_};
    if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) return sqlite3_column_int64(select_, 0) != 0;
    return sqlite3_column_double(select_, 0) != 0.0;
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    put(
        key, [value](sqlite3_stmt* s) { return holdsInteger(s, value ? 1 : 0); },
        [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value ? 1 : 0); });
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const {
    if (!find(key)) return defaultValue;
    StmtReset guard{select_};
    double v = sqlite3_column_double(select_, 0);
    if (v > FLT_MAX) return HUGE_VALF;
    if (v < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(v);
}

void Settings::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

double Settings::getDoubleForKey(const std::string& key, double defaultValue) const {
    if (!find(key)) return defaultValue;
    StmtReset guard{select_};
    return sqlite3_column_double(select_, 0);
}

void Settings::setDoubleForKey(const std::string& key, double value) {
    // SQLite turns NaN into NULL, which the table refuses: keep the old value.
    if (std::isnan(value)) {
        log("Settings: not storing NaN under key '%s'", key.c_str());
        return;
    }
    put(
        key, [value](sqlite3_stmt* s) { return holdsReal(s, value); },
        [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    if (!find(key)) return defaultValue;
    StmtReset guard{select_};
    const unsigned char* text = sqlite3_column_text(select_, 0);
    int bytes = sqlite3_column_bytes(select_, 0);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    put(
        key, [&value](sqlite3_stmt* s) { return holdsText(s, value); },
        [&value](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        });
}

bool Settings::hasKey(const std::string& key) const {
    if (!find(key)) return false;
    StmtReset guard{select_};
    return true;
}

void Settings::deleteValueForKey(const std::string& key) {
    if (!delete_ || !hasKey(key)) return;  // nothing stored: nothing to write
    for (int attempt = 0; attempt < 2 && delete_; ++attempt) {
        if (!beginWrite(key)) continue;
        int rc;
        std::string err;
        {
            StmtReset guard{delete_};
            bindKey(delete_, key);
            rc = sqlite3_step(delete_);
            if (rc != SQLITE_DONE) err = sqlite3_errmsg(db_);
        }
        if (rc == SQLITE_DONE) {
            endWrite();
            return;
        }
        if (inMemory()) {
            log("Settings: cannot delete key '%s' (%s)", key.c_str(), err.c_str());
            return;
        }
        writeFailed(key, err.c_str());
    }
}

void Settings::flush() { commit(); }

}  // namespace engine
