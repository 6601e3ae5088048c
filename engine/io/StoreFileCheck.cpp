#include "engine/io/StoreFileCheck.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {
namespace {

constexpr size_t kJournalHeader = 32;
constexpr size_t kFrameHeader = 24;
constexpr uint32_t kJournalMagic = 0x377f0682;
constexpr uint32_t kJournalVersion = 3007000;
constexpr char kDatabaseMagic[] = "SQLite format 3";
constexpr size_t kDatabaseHeader = 100;

// A regular file's bytes; false for anything else or when it cannot be read.
bool readFile(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    bytes = whole.str();
    return !in.bad();
}

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t littleEndian32(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

bool isPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// The journal's running checksum: pairs of 32-bit words in the byte order the header's magic names.
struct Checksum {
    bool bigEndianWords = true;
    uint32_t first = 0;
    uint32_t second = 0;

    void add(const std::string& bytes, size_t at, size_t length) {
        for (size_t i = at; i + 8 <= at + length; i += 8) {
            first += word(bytes, i) + second;
            second += word(bytes, i + 4) + first;
        }
    }
    uint32_t word(const std::string& bytes, size_t at) const {
        return bigEndianWords ? bigEndian32(bytes, at) : littleEndian32(bytes, at);
    }
    bool matches(const std::string& bytes, size_t at) const {
        return bigEndian32(bytes, at) == first && bigEndian32(bytes, at + 4) == second;
    }
};

}  // namespace

StoreFileCheck::StoreFileCheck(const std::string& databasePath) {
    std::string journal, database, index;
    const JournalRead read = readFile(databasePath + "-wal", journal) ? checkJournal(journal) : JournalRead{};
    const std::optional<uint64_t> committed =
        readFile(databasePath + "-shm", index) ? committedFrames(index) : std::nullopt;
    // A tail cut or spoilt past what the index counts is a write the process died in, which never
    // returned: nothing stored is lost. Without a whole index it cannot be told apart.
    if (_journalProblem.empty() && committed && read.frames < *committed)
        _journalProblem = "holds fewer whole frames than its index says; what was stored after them is lost";
    if (_journalProblem.empty() && !committed && read.torn)
        _journalProblem = "is cut short or spoilt inside a transaction; what was stored after it is lost";
    if (readFile(databasePath, database)) checkDatabase(database, read.frames);
}

// The index's header, twice over and checksummed in this machine's byte order, counts the frames of
// the journal that hold committed transactions; nothing when it is not whole.
std::optional<uint64_t> StoreFileCheck::committedFrames(const std::string& index) {
    constexpr size_t kHeader = 48, kChecksummed = 40, kInitialised = 12, kFrames = 16;
    if (index.size() < 2 * kHeader || std::memcmp(index.data(), index.data() + kHeader, kHeader) != 0 ||
        index[kInitialised] != 1)
        return std::nullopt;
    auto native32 = [&index](size_t at) {
        uint32_t word = 0;
        std::memcpy(&word, index.data() + at, sizeof word);
        return word;
    };
    uint32_t first = 0, second = 0;
    for (size_t at = 0; at < kChecksummed; at += 8) {
        first += native32(at) + second;
        second += native32(at + 4) + first;
    }
    if (first != native32(kChecksummed) || second != native32(kChecksummed + 4)) return std::nullopt;
    return native32(kFrames);
}

StoreFileCheck::JournalRead StoreFileCheck::checkJournal(const std::string& bytes) {
    if (bytes.empty()) return {};
    const uint32_t magic = bytes.size() >= kJournalHeader ? bigEndian32(bytes, 0) : 0;
    const uint32_t pageSize = bytes.size() >= kJournalHeader ? bigEndian32(bytes, 8) : 0;
    Checksum sum{(magic & 1) != 0};
    if ((magic & ~1u) == kJournalMagic) sum.add(bytes, 0, kJournalHeader - 8);
    if ((magic & ~1u) != kJournalMagic || bigEndian32(bytes, 4) != kJournalVersion || !isPageSize(pageSize) ||
        !sum.matches(bytes, kJournalHeader - 8)) {
        _journalProblem = "has no readable header; none of its transactions can be read";
        return {};
    }
    const size_t frameSize = kFrameHeader + pageSize;
    JournalRead read;
    for (size_t at = kJournalHeader; at + frameSize <= bytes.size(); at += frameSize, ++read.frames) {
        // A frame left from before the journal last started over carries other salts: the end.
        if (std::memcmp(bytes.data() + at + 8, bytes.data() + 16, 8) != 0) return read;
        sum.add(bytes, at, 8);
        sum.add(bytes, at + kFrameHeader, pageSize);
        if (!sum.matches(bytes, at + 16)) {
            read.torn = true;
            return read;
        }
    }
    read.torn = (bytes.size() - kJournalHeader) % frameSize != 0;
    return read;
}

void StoreFileCheck::checkDatabase(const std::string& bytes, uint64_t journalFrames) {
    if (bytes.empty()) {
        _databaseProblem = journalFrames > 0 ? "is empty while its journal holds pages" : "is empty";
        _mustSetAside = journalFrames > 0;
        return;
    }
    if (bytes.size() < kDatabaseHeader || std::memcmp(bytes.data(), kDatabaseMagic, sizeof kDatabaseMagic) != 0) {
        _databaseProblem = "has no database header";
        return;
    }
    // The page size is kept in two bytes, 1 standing for 65536.
    const uint32_t stored =
        uint32_t(static_cast<unsigned char>(bytes[16])) << 8 | static_cast<unsigned char>(bytes[17]);
    const uint32_t pageSize = stored == 1 ? 65536 : stored;
    if (isPageSize(pageSize) && bytes.size() % pageSize != 0) _databaseProblem = "is cut short inside a page";
}

}  // namespace engine
