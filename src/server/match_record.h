#pragma once
// The record a finished room leaves behind: its seats, every throw with its number and value, every move, the
// places, the commitment published at the start and the seed revealed at the end. `brevalo --verify FILE` reads
// it back and checks that the seed is the one committed to and that every throw is the seed's (fair_dice.h).

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct VerifyResult {
    bool ok = false;
    int throws = 0;                    // throws recomputed
    std::vector<std::string> faults;   // one line per fault found, empty when ok
};

// Checks a record given as its JSON text.
VerifyResult verifyRecord(std::string_view text);

inline constexpr const char* kRecordFormat = "brevalo-room-record";
inline constexpr int kRecordVersion = 1;

}  // namespace server

namespace server {

// `brevalo --verify FILE`: checks the record in FILE and says what it found; 0 when the record holds, 1 when it
// does not, 2 when the file cannot be read.
int verifyCommand(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace server
