#pragma once
// Keeps each seat's plaque by its own colour's corner of the board as the view turns, and writes on each plaque
// how many of its tokens are at home and in the goal. It lives on the game scene's canvas; the screen layout
// asks it which corner slot each seat takes, and it asks the layout to run again when the view moved a seat to
// another corner.

#include <array>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace CompleteProject {

class GameEngine;

class SeatPlaques : public platform::Component {
public:
    // The plaque slots, in canvas units: the layout sets where they are.
    std::array<platform::Vec2, 4> slotCentres{};
    // slotOf[colour] is the slot (an index into slotCentres) of that colour's plaque.
    std::array<int, 4> slotOf{0, 1, 2, 3};

    void start() override;
    void lateUpdate(float dt) override;
    // Where each colour's nest shows on screen, in canvas units; false when no camera sees them.
    bool nestsOnScreen(std::array<platform::Vec2, 4>& out) const;
    // The slots for the nests: the assignment that puts the four plaques nearest their own nests.
    static std::array<int, 4> bestSlots(const std::array<platform::Vec2, 4>& nests,
                                        const std::array<platform::Vec2, 4>& slots);
    // The text of a plaque's counts line: tokens at home and in the goal.
    static std::string countsText(int home, int goal);

private:
    // What the plaques were last worked out from: they change only when the counts, the language or the view do.
    struct Seen {
        std::array<int, 8> counts{};
        std::string language;
        platform::Vec3 cameraAt{};
        platform::Quat cameraTurn{};
        float lens = 0, scale = 0, zoom = 1;
        platform::Vec2 shift{};
        int width = 0, height = 0;
        bool orthographic = false;
        std::array<platform::Vec2, 4> slots{};

        bool operator==(const Seen&) const = default;
    };
    void writeCounts();
    bool viewChanged();
    GameEngine* engine_ = nullptr;
    Seen seen_;
    bool countsWritten_ = false, viewSeen_ = false;
};

}  // namespace CompleteProject
