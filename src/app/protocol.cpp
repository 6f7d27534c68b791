/*
 * Interprets text commands that drive one match session: a command line goes in, a one-line JSON
 * answer comes out. handle() trims the line and splits off its first word, and dispatch() runs the
 * matching command on the session, passing the longer ones to methods of their own. run() feeds it
 * lines from a stream until quit or the end of input, while a host with its own loop calls
 * handle() directly. Between lines it keeps the quit flag, the number of messages already sent,
 * the scale for rectangles and whether the screen size is fixed. A refused command is an answer
 * with ok false, not an exception.
 */
#include "app/protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <istream>
#include <ostream>

#include "app/json.h"
#include "app/numbers.h"
#include "app/screen_rects.h"
#include "app/seat_spec.h"
#include "board/game_player.h"
#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "platform/localisation.h"
#include "platform/dice_kit.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "shell/stored_keys.h"

namespace brevaloapp {

using namespace CompleteProject;

// The fields are ready-made JSON pairs without outer braces, inserted unescaped, so callers pass
// free text through jsonString first. An empty string gives {"ok":true}, and "\"time\":1.5000"
// gives {"ok":true,"time":1.5000}.
std::string okAnswer(const std::string& fields) { return "{\"ok\":true" + (fields.empty() ? "" : "," + fields) + "}"; }
std::string errorAnswer(const std::string& message) { return "{\"ok\":false,\"error\":" + jsonString(message) + "}"; }

namespace {

// The first word of s and what follows it (leading spaces dropped from both).
std::pair<std::string, std::string> splitWord(const std::string& s) {
    // For "set name two words", b is 0, e is 3 and r is 4, giving "set" and "name two words". Only
    // spaces separate words, and trailing spaces stay in the second part, so "roll 6 " hands on "6
    // ", which parseInt refuses.
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {"", ""};
    size_t e = s.find(' ', b);
    if (e == std::string::npos) return {s.substr(b), ""};
    size_t r = s.find_first_not_of(' ', e);
    return {s.substr(b, e - b), r == std::string::npos ? "" : s.substr(r)};
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// The die of the seat on turn is out and waiting for its throw.
bool throwAwaited(MatchSession& s) {
    RoundManager* r = s.rounds();
    // The index check keeps the lookup below inside the four seats. A round manager exists only in
    // the game scene, so once r is set the scene can be used without a null check.
    if (!r || (r->Fase != FIRSTGAME && r->Fase != MAINGAME) || r->playerIndex < 0 || r->playerIndex > 3) return false;
    GamePlayer* seat = r->players[r->playerIndex];
    // The die is picked by the seat's colour, not by its index in players, so the colour has to be
    // valid before it indexes the names.
    if (!seat || !Board::validColor(seat->gameColor)) return false;
    platform::GameObject* die = s.runtime().scene()->find(kDieObjectNames[seat->gameColor]);
    if (!die) return false;
    auto* roller = die->getComponent<DiceRoller>();
    auto* rollable = die->getComponent<platform::RollableDie>();
    // A die without a RollableDie counts as not rolling, but one without a DiceRoller is never
    // awaited.
    return roller && roller->isClickable && !(rollable && rollable->isRolling());
}

bool choiceAwaited(MatchSession& s) {
    RoundManager* r = s.rounds();
    GameEngine* e = s.engine();
    // Unlike a throw, a choice of token is awaited in the main game only.
    return r && e && r->Fase == MAINGAME && e->canClick && !e->moveDone;
}

}  // namespace

// session_ is set from owned_, so owned_ must be declared first in the class: members are
// initialised in declaration order, whatever the order written here.
Protocol::Protocol(const SessionOptions& options)
    : owned_(std::make_unique<MatchSession>(options)), session_(owned_.get()) {}

// Borrows the session and leaves owned_ empty, so the caller must keep the session alive as long
// as this object.
Protocol::Protocol(MatchSession& running) : session_(&running) {}

std::string Protocol::handle(const std::string& line) {
    // The length is tested before the line is copied, and a trailing carriage return counts
    // towards it.
    if (line.size() > kMaxLine) return errorAnswer("line longer than 1048576 bytes refused");
    std::string text = line;
    // run() splits at the newline only, so a CRLF line arrives with its carriage return, which
    // would otherwise become part of the last argument.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    auto [command, rest] = splitWord(text);
    if (command.empty()) return errorAnswer("empty command");
    return dispatch(command, rest);
}

// Each branch returns its own answer, so a command that matches none reaches the error at the end.
// Exceptions pass through: whoever calls handle() has to turn them into an answer, as run() does.
std::string Protocol::dispatch(const std::string& command, const std::string& rest) {
    MatchSession& s = *session_;
    if (command == "quit") {
        // Only raises the flag: run() still writes this answer and then leaves its loop. handle()
        // does not look at the flag.
        quit_ = true;
        return okAnswer();
    }
    if (command == "set") {
        auto [key, value] = splitWord(rest);
        if (key.empty() || value.empty()) return errorAnswer("usage: set KEY INT|STRING");
        int v = 0;
        // The text decides the stored type. "7" and "+7" are stored as the int 7, while "7a" and
        // "3000000000", which does not fit an int, are stored as strings.
        if (parseInt(value, v))
            s.prefs().setInt(key, v);
        else
            s.prefs().setString(key, value);
        // The value holds for this run either way; a caller that counts on it lasting is told it will not.
        if (!s.prefs().saveError().empty()) return errorAnswer("could not save: " + s.prefs().saveError());
        return okAnswer();
    }
    if (command == "seats") {
        // The whole specification is parsed before anything is stored, so a bad one leaves the
        // stored seats as they were.
        const SeatParse parsed = parseSeats(rest);
        if (!parsed.ok()) return errorAnswer(parsed.error);
        storeSeats(s.prefs(), parsed.seats);
        return okAnswer();
    }
    if (command == "load") {
        if (rest.empty()) return errorAnswer("usage: load SCENE");
        if (!s.load(rest)) return errorAnswer("no scene named " + rest);
        // One frame, so the scene's start-up steps have run before the next command looks.
        s.frame();
        return okAnswer("\"scene\":" + jsonString(s.sceneName()));
    }
    if (command == "resume") {
        if (!rest.empty()) return errorAnswer("usage: resume");
        // The save is read before the scene is loaded, so a refusal leaves the current scene in
        // place.
        const SaveRead r = MatchKeeper::resumeNext();
        if (!r.match) {
            // A missing save gets a fixed English text; the other refusals are translated, so a
            // caller should not match on their wording.
            if (r.refusal == SaveRefusal::Absent) return errorAnswer("no saved match");
            return errorAnswer(platform::localisation().translate(refusalTermKey(r.refusal)) + " (" + r.detail + ")");
        }
        s.load(kGameScene);
        s.frame();
        return okAnswer("\"scene\":" + jsonString(s.sceneName()) + ",\"phase\":" +
                        std::to_string(s.rounds() ? int(s.rounds()->Fase) : -1));
    }
    if (command == "undo") {
        // Outside the game scene there is no engine and so no keeper, which gives the same answer
        // as a match with undo switched off.
        MatchKeeper* keeper = s.engine() ? s.engine()->gameObject().getComponent<MatchKeeper>() : nullptr;
        if (!keeper || !keeper->undoAllowed()) return errorAnswer("taking back is off for this match");
        if (!keeper->takeBack()) return errorAnswer("no move to take back now");
        return okAnswer("\"currentDice\":" + std::to_string(s.engine()->currentDice));
    }
    if (command == "roll") {
        int v = 0;
        if (!parseInt(rest, v) || v < 1 || v > 6) return errorAnswer("usage: roll V with V from 1 to 6");
        // No frame runs here and no die is thrown; the value waits for a throw that a later
        // command brings about.
        platform::DiceDebug::forceNextValue(v);
        return okAnswer();
    }
    if (command == "place") {
        auto [name, ip] = splitWord(rest);
        int ipath = 0;
        if (name.empty() || !parseInt(ip, ipath) || ipath < -1 || ipath > 71)
            return errorAnswer("usage: place NAME IPATH with IPATH from -1 (home) to 71");
        GameEngine* e = s.engine();
        GameToken* t = nullptr;
        // Without an engine t stays null and the command ends in the error below, so e is known to
        // be set when it is used afterwards.
        if (e)
            for (GameToken* f : e->fichas)
                if (f && f->gameObject().name() == name) t = f;
        if (!t) return errorAnswer("no token named " + name);
        if (ipath < 0)
            t->Init();
        else
            t->setupToken(ipath);
        // The token was put down directly and not by a played move, so the goals are counted
        // again.
        e->recountGoals();
        return okAnswer("\"square\":" + std::to_string(t->ipath >= 0 ? t->square() : -1));
    }
    if (command == "touch" || command == "press" || command == "release") {
        if (rest.empty() || !s.runtime().scene()) return errorAnswer("usage: " + command + " NAME");
        platform::Scene& scene = *s.runtime().scene();
        // A widget by name (the throw button is held and released like the die), otherwise an object's collider.
        const bool widget = command == "press"     ? platform::ui::press(scene, rest)
                            : command == "release" ? platform::ui::release(scene, rest)
                                                   : platform::ui::press(scene, rest) && platform::ui::release(scene, rest);
        if (widget) return okAnswer();
        // Reached when no widget took the name. For touch, the release is tried only after a
        // successful press, both for the widget and within the widget expression's short circuit.
        platform::GameObject* o = platform::find(rest);
        if (!o) return errorAnswer("no active object or widget named " + rest);
        const bool done = command == "touch"   ? platform::Input::touch(*o)
                          : command == "press" ? platform::Input::press(*o)
                                               : platform::Input::release(*o);
        if (!done) return errorAnswer(rest + " cannot be touched now");
        return okAnswer();
    }
    if (command == "click") {
        if (rest.empty() || !s.runtime().scene()) return errorAnswer("usage: click NAME");
        // Click works on widgets only and, unlike touch, does not fall back to an object's
        // collider.
        if (!platform::ui::click(*s.runtime().scene(), rest)) return errorAnswer(rest + " cannot be clicked now");
        return okAnswer();
    }
    if (command == "tap") {
        auto [xs, ys] = splitWord(rest);
        double x = 0, y = 0;
        if (!parseNumber(xs, x) || !parseNumber(ys, y) || x < 0 || y < 0 || x > platform::Screen::width() ||
            y > platform::Screen::height())
            return errorAnswer("usage: tap X Y in pixels of the " + std::to_string(platform::Screen::width()) + "x" +
                               std::to_string(platform::Screen::height()) + " screen");
        // Both events are queued before the single frame, so the tap has been handed to the game
        // by the time the answer is given.
        platform::Input::queuePointerDown({float(x), float(y)});
        platform::Input::queuePointerUp({float(x), float(y)});
        s.frame();
        return okAnswer();
    }
    if (command == "step") {
        double secs = 0;
        // Zero is allowed: it runs no frame and simply reports the clock.
        if (!parseNumber(rest, secs) || secs < 0 || secs > kMaxSeconds)
            return errorAnswer("usage: step SECONDS with SECONDS from 0 to 86400");
        s.step(secs);
        // The session steps in whole frames, so the clock may differ slightly from the sum of the
        // seconds asked for.
        return okAnswer("\"time\":" + number(s.runtime().time()));
    }
    if (command == "until") return until(rest);
    if (command == "rects") return rects();
    if (command == "screen") return resizeScreen(rest);
    if (command == "state") return okAnswer(state());
    if (command == "messages") return okAnswer("\"messages\":" + drainMessages());
    if (command == "label") {
        if (rest.empty() || !s.runtime().scene()) return errorAnswer("usage: label NAME");
        // Inactive objects are searched too, so a hidden label can be read; the active field tells
        // whether it is showing.
        platform::GameObject* o = s.runtime().scene()->findIncludingInactive(rest);
        platform::Text* t = o ? o->getComponentInChildren<platform::Text>(true) : nullptr;
        if (!t) return errorAnswer("no label named " + rest);
        return okAnswer("\"text\":" + jsonString(t->text) + ",\"active\":" + (o->activeInHierarchy() ? "true" : "false"));
    }
    return errorAnswer("unknown command " + command);
}

std::string Protocol::until(const std::string& rest) {
    MatchSession& s = *session_;
    auto [event, more] = splitWord(rest);
    std::string sceneWanted;
    if (event == "scene") {
        // The scene event takes a name before the optional time: "scene brevalomenu 30" leaves
        // sceneWanted as "brevalomenu" and more as "30".
        auto [name, after] = splitWord(more);
        sceneWanted = name;
        more = after;
        if (sceneWanted.empty()) return errorAnswer("usage: until scene NAME [MAXSECONDS]");
    }
    double maxSeconds = kDefaultUntil;
    if (!more.empty() && (!parseNumber(more, maxSeconds) || maxSeconds < 0 || maxSeconds > kMaxSeconds))
        return errorAnswer("MAXSECONDS must be a number of seconds from 0 to 86400");

    // The conditions capture this function's locals by reference, which holds only because
    // stepUntil finishes before they go out of scope.
    std::function<bool()> pred;
    // Counted before waiting, so only a value delivered from now on ends the wait: with 3
    // delivered so far, it takes a fourth. The other events describe a present state and, if
    // already true, are answered without running a frame.
    const long values = s.valuesDelivered();
    if (event == "throw")
        pred = [&] { return throwAwaited(s); };
    else if (event == "choose")
        pred = [&] { return choiceAwaited(s); };
    else if (event == "value")
        pred = [&] { return s.valuesDelivered() > values; };
    else if (event == "end")
        pred = [&] { return s.rounds() && s.rounds()->Fase == ENDGAME; };
    else if (event == "scene")
        pred = [&] { return s.sceneName() == sceneWanted; };
    else
        return errorAnswer("unknown event " + event + " (throw, choose, value, end, scene NAME)");

    const double start = s.runtime().time();
    // Idle skipping is left off, so the wait runs its frames one by one. Frames already run are
    // not undone by a timeout.
    if (!s.stepUntil(pred, maxSeconds))
        return errorAnswer("timed out after " + number(s.runtime().time() - start) + " s waiting for " + event);
    return okAnswer("\"time\":" + number(s.runtime().time()));
}

std::string Protocol::rects() const {
    // Screen pixels per unit of the answer, so it must not be zero: with k at 2, a width of 1280
    // is reported as 640.0.
    const float k = pixelsPerUnit_;
    auto num = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", double(v));
        return std::string(buf);
    };
    std::string o = "\"screen\":{\"width\":" + num(float(platform::Screen::width()) / k) +
                    ",\"height\":" + num(float(platform::Screen::height()) / k) + "},\"rects\":[";
    bool first = true;
    for (const ScreenRect& r : screenRects(session_->runtime())) {
        o += first ? "" : ",";
        first = false;
        // The last three fields are optional: "on" is left out when r.on is negative, "text" when
        // there is none, and "within" when it is empty.
        o += "{\"name\":" + jsonString(r.name) + ",\"kind\":" +
             (r.kind == ScreenRect::Kind::Control ? "\"control\"" : "\"object\"") + ",\"x\":" + num(r.rect.x / k) +
             ",\"y\":" + num(r.rect.y / k) + ",\"width\":" + num(r.rect.width / k) +
             ",\"height\":" + num(r.rect.height / k) + ",\"interactable\":" + (r.interactable ? "true" : "false") +
             (r.on >= 0 ? std::string(",\"on\":") + (r.on ? "true" : "false") : std::string()) +
             (r.text ? ",\"text\":" + jsonString(*r.text) : std::string()) +
             (r.within.empty() ? std::string() : ",\"within\":" + jsonString(r.within)) + "}";
    }
    return okAnswer(o + "]");
}

std::string Protocol::resizeScreen(const std::string& rest) {
    // Set for the browser page, whose layout decides the size.
    if (screenFixed_) return errorAnswer("the screen size is the page's here; resize the page instead");
    auto [ws, hs] = splitWord(rest);
    int w = 0, h = 0;
    if (!parseInt(ws, w) || !parseInt(hs, h) || w < 1 || h < 1 || w > 16384 || h > 16384)
        return errorAnswer("usage: screen WIDTH HEIGHT in pixels from 1 to 16384");
    platform::Screen::setSize(w, h);
    // One frame, so the interface is laid out for the new size before the next command looks.
    session_->frame();
    return okAnswer("\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(h));
}

std::string Protocol::drainMessages() {
    // Counted over the whole session; what fell out of the session's recent messages is not sent.
    const auto& kept = session_->messages();
    // With 1500 messages shown and 1000 kept, firstKept is 500. If 400 had been sent, the loop
    // starts at 500, and message 500 is kept[0].
    const std::size_t shown = session_->messagesShown(), firstKept = shown - kept.size();
    std::string out = "[";
    // Appended piece by piece: `"," + jsonString(...)` trips GCC 12's -Wrestrict at -O3 (a false positive).
    for (std::size_t i = std::max(messagesSent_, firstKept); i < shown; ++i) {
        if (out.size() > 1) out += ',';
        out += jsonString(kept[i - firstKept]);
    }
    // Moves past everything shown, so each message is sent at most once and a second call straight
    // after returns an empty list.
    messagesSent_ = shown;
    return out + "]";
}

// Reads without running a frame. Outside the game scene the top-level keys remain, as null or
// false, and the seats and tokens keep only their colour or name.
std::string Protocol::state() const {
    MatchSession& s = *session_;
    RoundManager* r = s.rounds();
    GameEngine* e = s.engine();
    GameInterface* ui = s.interf();
    CamManager* cm = s.cam();
    std::string o = "\"scene\":" + jsonString(s.sceneName()) + ",\"time\":" + number(s.runtime().time());
    o += ",\"phase\":" + (r ? std::to_string(int(r->Fase)) : "null");
    o += ",\"playerIndex\":" + (r ? std::to_string(r->playerIndex) : "null");
    o += ",\"currentDice\":" + (e ? std::to_string(e->currentDice) : "null");
    o += std::string(",\"moveDone\":") + (e && e->moveDone ? "true" : "false");
    o += std::string(",\"canClick\":") + (e && e->canClick ? "true" : "false");
    const MatchKeeper* keeper = e ? e->gameObject().getComponent<MatchKeeper>() : nullptr;
    o += std::string(",\"undo\":") + (keeper && keeper->undoAvailable() ? "true" : "false");
    o += ",\"timer\":" + (ui ? std::to_string(int(ui->timer_mode)) : "null");
    std::string camera = "null";
    // The index can lie outside the camera list, so it is checked before use; camera stays null
    // then.
    if (cm && cm->currentCamIndex >= 0 && cm->currentCamIndex < CamManager::NUMCAMS) {
        platform::GameObject* live = cm->camList[cm->currentCamIndex].objeto;
        if (live) camera = jsonString(live->name());
    }
    o += ",\"camera\":" + camera;
    o += std::string(",\"windowOver\":") + (ui && ui->windowOver ? "true" : "false");
    // A negative risk means there is none to report and is given as null, so a caller can tell it
    // from a risk of 0.0000.
    o += ",\"landingRisk\":" + (e && e->landingRisk >= 0 ? number(e->landingRisk) : std::string("null"));
    o += ",\"message\":" + (ui ? jsonString(ui->lastMessage) : "null");
    o += ",\"seats\":[";
    for (int i = 0; i < 4; ++i) {
        const GamePlayer* p = r ? r->players[i] : nullptr;
        if (i) o += ",";
        o += "{\"color\":" + std::to_string(i);
        if (p) {
            // The level is the stored option for this seat's bot, and an empty string for a human.
            o += ",\"name\":" + jsonString(p->playerName) + ",\"bot\":" + (p->playerIsBot ? "true" : "false") +
                 ",\"level\":" + jsonString(p->playerIsBot ? bots::levelName(CompleteProject::StoredPrefs::botLevel(i)) : "") +
                 ",\"status\":" + std::to_string(int(p->playerStatus)) + ",\"result\":" + std::to_string(p->gameResult) +
                 ",\"startDice\":" + std::to_string(p->startDice);
        }
        o += "}";
    }
    o += "],\"tokens\":[";
    for (int i = 0; i < 16; ++i) {
        // The name table and the engine's tokens share one index, so entry i names fichas[i]. The
        // square is asked for only with a path index from 0 to 71, and is -1 otherwise.
        const GameToken* t = e ? e->fichas[i] : nullptr;
        if (i) o += ",";
        o += "{\"name\":" + jsonString(kTokenObjectNames[i]);
        if (t)
            o += ",\"status\":" + std::to_string(int(t->status)) + ",\"ipath\":" + std::to_string(t->ipath) +
                 ",\"square\":" + std::to_string(t->ipath >= 0 && t->ipath <= 71 ? t->square() : -1) +
                 ",\"lit\":" + (t->movableLit() ? "true" : "false");
        o += "}";
    }
    return o + "]";
}

int Protocol::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_) {
        line.clear();
        bool tooLong = false, any = false;
        int c;
        // Read byte by byte to bound the memory a line can take: once it is too long, the rest is
        // read and dropped up to the newline, so the next command starts cleanly.
        while ((c = in.get()) != std::char_traits<char>::eof()) {
            any = true;
            if (c == '\n') break;
            // One byte over the limit is kept, so a line just too long is refused by handle() and
            // a longer one through tooLong, with the same message.
            if (line.size() < kMaxLine + 1)
                line.push_back(char(c));
            else
                tooLong = true;
        }
        // Nothing read at all means the end of input. A last line without a newline is still
        // answered, and a blank line gets the "empty command" error.
        if (!any) break;
        std::string answer;
        // A command that throws costs only its own answer; the loop goes on with the next line.
        try {
            answer = tooLong ? errorAnswer("line longer than 1048576 bytes refused") : handle(line);
        } catch (const std::exception& ex) {
            answer = errorAnswer(std::string("internal error: ") + ex.what());
        }
        out << answer << "\n";
        // A caller on a pipe waits for this answer before sending its next line, so leaving it in
        // the buffer would stall both sides.
        out.flush();
    }
    // Failed commands show in their answers only, not in the return value.
    return 0;
}

}  // namespace brevaloapp
