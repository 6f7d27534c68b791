// The saved match's keys, written in one batch and read back with every value checked: a file edited by hand,
// cut short or left by another version never reaches the scene.

#include "match/saved_match.h"

#include "board/object_names.h"
#include "platform/prefs.h"
#include "rules/moves.h"

namespace CompleteProject {
namespace {

// Turns a match into flat keys of a preference store and turns such keys back into a match.
// Writing goes from writeMatch through writePosition, first for the current position and then,
// under a prefix, for an open take-back. Reading runs the other way in stages: format, version,
// each value through one shared Reader, and last the cross-checks in inconsistency. The Reader
// remembers the first problem, so the reading code runs straight on and tests for failure at the
// end. The caller gets either a match or a refusal with its detail. Key names and words such as
// "throw" or "goal" occur on both sides and must change together.
constexpr const char* kFormat = "brevalo match";
constexpr const auto& kTokenNames = names::kTokenNames;
constexpr const char* kUndo = "undo.";
constexpr std::array<std::string_view, 5> kKinds = {"human", "easy", "bot", "hard", "expert"};

// Seats count from 0 in the code and from 1 in the file: seat 0 with field "kind" gives
// "seat1.kind".
std::string seatKey(int seat, const char* field) { return "seat" + std::to_string(seat + 1) + "." + field; }

// A slot outside 0..15, such as -1 for no token, becomes the empty string, which Reader::slot
// turns back into -1.
std::string tokenName(int slot) { return slot >= 0 && slot < 16 ? kTokenNames[std::size_t(slot)] : ""; }

int slotNamed(const std::string& name) { return names::tokenSlot(name); }

// The three words must stay the ones readPosition compares with; a stage without its own case is
// stored as "throw".
const char* stageName(rules::Stage s) {
    switch (s) {
        case rules::Stage::Choose: return "choose";
        case rules::Stage::HandOver: return "handover";
        default: return "throw";
    }
}

// Reads keys with their checks; the first problem met is kept and every later read answers a harmless value.
class Reader {
public:
    // Keeps a reference only, so the store must outlive the reader.
    explicit Reader(const platform::Prefs& store) : store_(store) {}

    bool ok() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }
    void fail(const std::string& why) {
        if (problem_.empty()) problem_ = why;
    }

    // An integer that files written before it was kept do not hold: `absent` then.
    int optionalInteger(const std::string& key, int lo, int hi, int absent) {
        // Only a missing key gives `absent`: a key that is there but holds text or a number out of
        // range still fails. After an earlier failure the call goes to integer(), which answers
        // `lo`.
        return ok() && !store_.hasKey(key) ? absent : integer(key, lo, hi);
    }
    // Both bounds are allowed values. With bounds 0..3, a stored 4 under "sixes" records the
    // problem "sixes" is 4, outside 0..3, and returns 0. Callers can therefore narrow the result
    // to a small type without checking it first.
    int integer(const std::string& key, int lo, int hi) {
        if (!ok()) return lo;
        if (!store_.hasKey(key) || !isInt(key)) {
            fail("\"" + key + "\" is missing or not a whole number");
            return lo;
        }
        const int v = store_.getInt(key);
        if (v < lo || v > hi) {
            fail("\"" + key + "\" is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
            return lo;
        }
        return v;
    }
    std::string text(const std::string& key) {
        if (!ok()) return {};
        if (!store_.hasKey(key) || isInt(key)) {
            fail("\"" + key + "\" is missing or not text");
            return {};
        }
        return store_.getString(key);
    }
    // A token name or "" for none.
    int slot(const std::string& key) {
        const std::string name = text(key);
        // An empty name stands for no token and is not a problem; after a failed read the text is
        // empty too, and the answer is the same -1.
        if (!ok() || name.empty()) return -1;
        const int s = slotNamed(name);
        if (s < 0) fail("\"" + key + "\" names no token");
        return s;
    }

private:
    bool isInt(const std::string& key) const { return store_.holdsInt(key); }

    const platform::Prefs& store_;
    std::string problem_;
};

// The type of the stored value tells the cases apart: an integer is a place on the path, a string
// is one of three fixed words. The store is asked directly because Reader::text and
// Reader::integer would each record a problem on meeting the other type.
rules::Token readToken(Reader& r, const std::string& key, const platform::Prefs& store) {
    if (!r.ok()) return {};
    if (!store.hasKey(key)) {
        r.fail("\"" + key + "\" is missing");
        return {};
    }
    if (store.holdsInt(key)) {
        // The upper bound stops one short of kLastIndex, since a token on that index is in the
        // goal and is stored as the word "goal".
        const int i = r.integer(key, 0, rules::kLastIndex - 1);
        return {std::int8_t(i), std::uint8_t(PATH)};
    }
    const std::string s = store.getString(key);
    if (s == "home") return {-1, std::uint8_t(HOME)};
    if (s == "out") return {-1, std::uint8_t(INACTIVE)};
    if (s == "goal") return {std::int8_t(rules::kLastIndex), std::uint8_t(GOAL)};
    // Only the first 20 characters are quoted, so a long string in an edited file cannot flood the
    // message.
    r.fail("\"" + key + "\" is \"" + s.substr(0, 20) + "\", not home, out, goal or a path index");
    return {};
}

// The prefix is empty for the current position and "undo." for the take-back, so both share one
// layout. Seat statuses and places are not written here; writeMatch stores them under the seat
// keys.
void writePosition(platform::Prefs& store, const std::string& prefix, const rules::Position& p) {
    store.setInt(prefix + "turn", p.turn);
    store.setString(prefix + "stage", stageName(p.stage));
    store.setInt(prefix + "count", p.count);
    store.setInt(prefix + "lastDice", p.lastDice);
    store.setInt(prefix + "bonus20", p.bonus20 ? 1 : 0);
    store.setInt(prefix + "bonus10", p.bonus10 ? 1 : 0);
    store.setInt(prefix + "sixes", p.sixes);
    store.setString(prefix + "lastMoved", tokenName(p.lastMoved));
    for (int c = 0; c < 4; ++c) store.setString(prefix + "lastOnStart" + std::to_string(c + 1), tokenName(p.lastOnStart[c]));
    for (std::size_t i = 0; i < 16; ++i) {
        const rules::Token& t = p.tokens[i];
        const std::string key = prefix + kTokenNames[i];
        switch (t.status) {
            case INACTIVE: store.setString(key, "out"); break;
            case HOME: store.setString(key, "home"); break;
            case GOAL: store.setString(key, "goal"); break;
            // The index is stored without its status, and readToken gives each integer the status
            // PATH.
            default: store.setInt(key, t.ipath); break;
        }
    }
}

// Everything of a position but the seats, which the caller fills in.
rules::Position readPosition(Reader& r, const platform::Prefs& store, const std::string& prefix) {
    rules::Position p;
    p.turn = std::int8_t(r.integer(prefix + "turn", 0, 3));
    const std::string stage = r.text(prefix + "stage");
    // The ok() test matters: after an earlier failure the text is empty and would otherwise be
    // judged as a wrong stage.
    if (r.ok() && stage != "throw" && stage != "choose" && stage != "handover")
        r.fail("\"" + prefix + "stage\" is neither throw, choose nor handover");
    p.stage = stage == "choose" ? rules::Stage::Choose : stage == "handover" ? rules::Stage::HandOver : rules::Stage::Throw;
    p.count = std::int8_t(r.integer(prefix + "count", 0, 20));
    p.lastDice = std::int8_t(r.integer(prefix + "lastDice", 0, 20));
    p.bonus20 = r.integer(prefix + "bonus20", 0, 1) == 1;
    p.bonus10 = r.integer(prefix + "bonus10", 0, 1) == 1;
    // Three sixes only in the hand-over after the third, which loses the turn.
    p.sixes = std::int8_t(r.integer(prefix + "sixes", 0, 3));
    p.lastMoved = std::int8_t(r.slot(prefix + "lastMoved"));
    for (int c = 0; c < 4; ++c) p.lastOnStart[c] = std::int8_t(r.slot(prefix + "lastOnStart" + std::to_string(c + 1)));
    for (std::size_t i = 0; i < 16; ++i) p.tokens[i] = readToken(r, prefix + kTokenNames[i], store);
    return p;
}

// What the rules could never have led to: checked once every value is in its range.
std::string inconsistency(const SavedMatch& m) {
    int playing = 0;
    for (int s = 0; s < 4; ++s) {
        const SavedSeat& seat = m.seats[s];
        // Comparing two truth values checks both directions: an "off" seat that is in play is
        // refused, and so is a "bot" seat that is parked. The next line ties a finished status to
        // a place above 0 in the same way.
        if ((seat.status == PARKED) != (seat.kind == "off")) return "seat " + std::to_string(s + 1) + "'s kind and status disagree";
        if ((seat.status == FINISH) != (seat.place > 0)) return "seat " + std::to_string(s + 1) + "'s place and status disagree";
        if (seat.status == INGAME || seat.status == SKIPTURN) ++playing;
    }
    if (playing < 2) return "fewer than two seats are still playing";
    // The opening roll carries only a default position, so the position checks below do not apply
    // and this branch returns before them.
    if (m.phase == FIRSTGAME) {
        for (const SavedSeat& seat : m.seats)
            if (seat.status == FINISH) return "a seat finished before the main game";
        return {};
    }
    for (int s = 0; s < 4; ++s)
        if (m.position.seats[s] != m.seats[s].status || m.position.place[s] != m.seats[s].place)
            return "the seats' statuses disagree";
    // The rules core states what a reachable position holds.
    if (std::string why = m.position.invalidReason(); !why.empty()) return why;
    if (!m.undo) return {};
    const rules::Position& u = *m.undo;
    if (u.stage != rules::Stage::Choose) return "the take-back does not go back to a choice";
    if (std::string why = u.invalidReason(); !why.empty()) return "the take-back's position: " + why;
    return {};
}

}  // namespace

// "off" is not among the kinds and gives false; readMatch allows it separately. The comparison is
// exact, including case.
bool knownSeatKind(std::string_view kind) {
    for (std::string_view k : kKinds)
        if (k == kind) return true;
    return false;
}

// Damaged and Invalid share one message, while SaveRead::detail keeps them apart. None and Absent
// give an empty key. readMatch never sets Unreadable, so that reason has to come from its caller.
const char* refusalTermKey(SaveRefusal r) {
    switch (r) {
        case SaveRefusal::Older: return "MSGSAVEOLD";
        case SaveRefusal::Newer: return "MSGSAVENEW";
        case SaveRefusal::Damaged:
        case SaveRefusal::Invalid: return "MSGSAVEDAMAGED";
        case SaveRefusal::Unreadable: return "MSGSAVEUNREADABLE";
        default: return "";
    }
}

void writeMatch(platform::Prefs& store, const SavedMatch& m) {
    // The batch has to stay a named local that lives to the end of the function, so that clearing
    // the store and setting the new keys belong to the same write.
    const platform::Prefs::Batch oneWrite(store);
    // Clearing first removes keys that this match may not set again. A left-over "undo.turn" would
    // make readMatch look for a take-back that is no longer open.
    store.deleteAll();
    store.setString("format", kFormat);
    store.setInt("version", SavedMatch::kVersion);
    store.setString("phase", m.phase == FIRSTGAME ? "opening" : "main");
    store.setString("view", m.view == "2D" ? "2D" : "3D");
    for (int s = 0; s < 4; ++s) {
        const SavedSeat& seat = m.seats[s];
        store.setString(seatKey(s, "kind"), seat.kind);
        store.setString(seatKey(s, "name"), seat.name);
        // The enum's number itself is stored, so renumbering PlayerStatus would change the meaning
        // of existing saves.
        store.setInt(seatKey(s, "status"), int(seat.status));
        store.setInt(seatKey(s, "place"), seat.place);
        store.setInt(seatKey(s, "startDice"), seat.startDice);
        store.setInt(seatKey(s, "captures"), seat.captures);
    }
    writePosition(store, "", m.position);
    if (m.undo) {
        writePosition(store, kUndo, *m.undo);
        for (int s = 0; s < 4; ++s) {
            store.setInt(kUndo + seatKey(s, "status"), m.undo->seats[s]);
            store.setInt(kUndo + seatKey(s, "place"), m.undo->place[s]);
            store.setInt(kUndo + seatKey(s, "captures"), m.undoCaptures[std::size_t(s)]);
        }
    }
    // readMatch looks up only the keys in kMatchOptionKeys and accepts values from -1000000 to
    // 1000000, so a new option has to be added to that list to be restored.
    for (const auto& [key, value] : m.options) store.setInt("option." + key, value);
}

SaveRead readMatch(const platform::Prefs& store, bool movedAside) {
    SaveRead out;
    if (movedAside) {
        out.refusal = SaveRefusal::Damaged;
        out.detail = "the file is not a readable JSON object";
        return out;
    }
    if (store.keys().empty()) {
        out.refusal = SaveRefusal::Absent;
        return out;
    }
    Reader r(store);
    if (r.text("format") != kFormat || !r.ok()) {
        out.refusal = SaveRefusal::Damaged;
        out.detail = "the file is not a saved match";
        return out;
    }
    // The version is judged before any other match key is read, so a file with a different layout
    // is reported as older or newer and not as damaged. With kVersion at 1, a stored 0 is Older
    // and a 2 is Newer; a missing or non-integer version is Damaged.
    const int version = r.integer("version", 0, 1 << 30);
    if (!r.ok() || version != SavedMatch::kVersion) {
        out.refusal = !r.ok() ? SaveRefusal::Damaged : version < SavedMatch::kVersion ? SaveRefusal::Older : SaveRefusal::Newer;
        out.detail = r.ok() ? "saved as version " + std::to_string(version) + ", this game reads version " +
                                  std::to_string(SavedMatch::kVersion)
                            : r.problem();
        return out;
    }

    SavedMatch m;
    const std::string phase = r.text("phase");
    if (r.ok() && phase != "opening" && phase != "main") r.fail("\"phase\" is neither opening nor main");
    m.phase = phase == "opening" ? FIRSTGAME : MAINGAME;
    const std::string view = r.text("view");
    if (r.ok() && view != "3D" && view != "2D") r.fail("\"view\" is neither 3D nor 2D");
    m.view = view;
    for (int s = 0; s < 4; ++s) {
        SavedSeat& seat = m.seats[s];
        seat.kind = r.text(seatKey(s, "kind"));
        if (r.ok() && seat.kind != "off" && !knownSeatKind(seat.kind)) r.fail(seatKey(s, "kind") + " is no seat kind");
        seat.name = r.text(seatKey(s, "name"));
        seat.status = PlayerStatus(r.integer(seatKey(s, "status"), PARKED, SURRENDER));
        seat.place = r.integer(seatKey(s, "place"), 0, 3);
        seat.startDice = r.integer(seatKey(s, "startDice"), 0, 6);
        seat.captures = r.optionalInteger(seatKey(s, "captures"), 0, 1 << 20, 0);
    }

    rules::Position& p = m.position;
    if (m.phase == MAINGAME) {
        p = readPosition(r, store, "");
        // readPosition leaves the seats out, so they are copied from the seat keys already read;
        // the file holds them once for the current position.
        for (int s = 0; s < 4; ++s) {
            p.seats[s] = std::uint8_t(m.seats[s].status);
            p.place[s] = std::int8_t(m.seats[s].place);
        }
        // The presence of "undo.turn" alone marks an open take-back. From then on its other keys
        // are required, including the capture counts, which are optional for the current seats.
        if (r.ok() && store.hasKey(std::string(kUndo) + "turn")) {
            rules::Position u = readPosition(r, store, kUndo);
            for (int s = 0; s < 4; ++s) {
                u.seats[s] = std::uint8_t(r.integer(kUndo + seatKey(s, "status"), PARKED, SURRENDER));
                u.place[s] = std::int8_t(r.integer(kUndo + seatKey(s, "place"), 0, 3));
                m.undoCaptures[std::size_t(s)] = r.integer(kUndo + seatKey(s, "captures"), 0, 1 << 20);
            }
            m.undo = u;
        }
    } else {
        // The opening roll keeps no position: the main game starts afresh from the seats in play.
        p = rules::Position{};
    }
    for (std::string_view key : kMatchOptionKeys) {
        const std::string k = "option." + std::string(key);
        // A missing option is no error and simply stays out of the list. The list comes back in
        // the order of kMatchOptionKeys, whatever order it was written in.
        if (store.hasKey(k)) m.options.emplace_back(std::string(key), r.integer(k, -1000000, 1000000));
    }
    if (!r.ok()) {
        out.refusal = SaveRefusal::Damaged;
        out.detail = r.problem();
        return out;
    }
    // Whole and in range, but not a match play could have led to: never played, and kept as it is.
    if (std::string why = inconsistency(m); !why.empty()) {
        out.refusal = SaveRefusal::Invalid;
        out.detail = why;
        return out;
    }
    out.match = std::move(m);
    return out;
}

}  // namespace CompleteProject
