/*
 * Checks a finished room's record by recomputing its throws from the seed it reveals. verifyRecord
 * works from the outside in: JSON form, format, version, seed, commitment, then the list of
 * throws. Faults are collected as lines of text, and the record holds only if there are none.
 * verifyCommand puts this on the command line, turning the result into printed lines and an exit
 * status.
 */
#include "server/match_record.h"

#include <nlohmann/json.hpp>

#include "server/fair_dice.h"

namespace server {

namespace {

using nlohmann::json;

void checkThrows(const json& throws, const Seed& seed, VerifyResult& r) {
    for (std::size_t i = 0; i < throws.size(); ++i) {
        const json& t = throws[i];
        if (!t.is_object() || !t.contains("n") || !t["n"].is_number_unsigned() || !t.contains("value") ||
            !t["value"].is_number_integer()) {
            r.faults.push_back("throw " + std::to_string(i) + " is not a {n, value} entry");
            // A malformed entry is a fault and is not counted in r.throws, but the entries after
            // it are still checked.
            continue;
        }
        const auto n = t["n"].get<std::uint64_t>();
        // The number must equal the position, so a missing throw shows: with 0, 1, 3 the entry at
        // position 2 is reported as carrying 3.
        if (n != i) r.faults.push_back("throw " + std::to_string(i) + " carries the number " + std::to_string(n));
        // The value is computed from the position and not from the number the entry claims.
        const int expected = throwValue(seed, i);
        const int value = t["value"].get<int>();
        if (value != expected)
            r.faults.push_back("throw " + std::to_string(i) + " shows " + std::to_string(value) + ", the seed gives " +
                               std::to_string(expected));
        ++r.throws;
    }
}

}  // namespace

// It returns early where the later checks would have nothing to work on. A commitment that does
// not match is only noted, so one run can also report wrong throws.
VerifyResult verifyRecord(std::string_view text) {
    VerifyResult r;
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        r.faults.push_back("not a JSON record");
        return r;
    }
    if (doc.value("format", std::string()) != kRecordFormat) {
        r.faults.push_back(std::string("not a room record (format is not \"") + kRecordFormat + "\")");
        return r;
    }
    if (!doc.contains("version") || doc["version"] != kRecordVersion) {
        r.faults.push_back("a record of another version (this program reads version " + std::to_string(kRecordVersion) + ")");
        return r;
    }
    const auto seed = seedFromHex(doc.value("seed", std::string()));
    if (!seed) {
        r.faults.push_back("the record reveals no seed (64 hex digits)");
        return r;
    }
    const std::string committed = doc.value("commitment", std::string());
    if (commitment(*seed) != committed) r.faults.push_back("the seed is not the one committed to before the match");
    if (!doc.contains("throws") || !doc["throws"].is_array()) {
        r.faults.push_back("the record has no list of throws");
        return r;
    }
    checkThrows(doc["throws"], *seed, r);
    r.ok = r.faults.empty();
    return r;
}

}  // namespace server

#include <fstream>
#include <iostream>
#include <sstream>

namespace server {

int verifyCommand(const std::string& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "brevalo: cannot read " << file << "\n";
        return 2;
    }
    std::ostringstream text;
    // An empty file gives empty text, which is reported as not a JSON record with status 1, not as
    // unreadable.
    text << in.rdbuf();
    const VerifyResult r = verifyRecord(text.str());
    for (const std::string& f : r.faults) out << "fault: " << f << "\n";
    if (r.ok) out << "verified: the seed matches its commitment and all " << r.throws << " throws are the seed's\n";
    else out << "NOT verified: " << r.faults.size() << " fault(s)\n";
    return r.ok ? 0 : 1;
}

}  // namespace server
