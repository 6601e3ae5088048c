#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What a look at the files of an SQLite store in WAL mode finds wrong before the store is opened: the
// database file without its header, cut inside a page or emptied (a store killed as it was made leaves
// one too); the journal ("<file>-wal") with a broken header, or with fewer whole frames than its index
// ("<file>-shm") counts as committed (without a whole index: ending inside a frame or with a frame of
// its own run whose checksum fails). The store opens even so, its journal read up to its last whole
// transaction or not at all; only an emptied database whose journal holds pages must be set aside, as
// the database engine would throw that journal away unseen.
class StoreFileCheck {
public:
    explicit StoreFileCheck(const std::string& databasePath);

    // What is wrong with each file, as a phrase after its name; empty when nothing was found.
    const std::string& databaseProblem() const { return _databaseProblem; }
    const std::string& journalProblem() const { return _journalProblem; }
    bool mustSetAside() const { return _mustSetAside; }

private:
    struct JournalRead {
        // Whole frames of the journal's own run, up to the first that is cut or spoilt.
        uint64_t frames = 0;
        bool torn = false;
    };
    JournalRead checkJournal(const std::string& bytes);
    static std::optional<uint64_t> committedFrames(const std::string& index);
    void checkDatabase(const std::string& bytes, uint64_t journalFrames);

    std::string _databaseProblem;
    std::string _journalProblem;
    bool _mustSetAside = false;
};

}  // namespace engine
