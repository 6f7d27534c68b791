#pragma once
// Helpers for wiring scene objects into component fields and controls into handlers by name. The builder binds
// what a component declares and leaves out what it does not, so the scene can be built against components that
// grow their fields over time without the builder knowing each one's current shape.

#include <string>
#include <utility>

#include "platform/scene.h"
#include "platform/ui.h"

// Assigns value to target.field when the component has such a field of a fitting type.
#define BREVALO_BIND(target, field, value)                                   \
    [&](auto& t_) {                                                          \
        if constexpr (requires { t_.field = (value); }) t_.field = (value);  \
    }(target)

// Adds a listener to a control's event that calls target.call when the component has that handler.
#define BREVALO_ON(event, target, call)                                      \
    [&](auto& t_) {                                                          \
        if constexpr (requires { t_.call; }) {                               \
            auto* p_ = &t_;                                                  \
            (event).addListener([=](auto&&...) { p_->call; });              \
        }                                                                    \
    }(target)

namespace CompleteProject::scenebuild {

// A child object with a component, the usual way the builder adds things.
template <class T, class... Args>
T& addChild(platform::Scene& scene, platform::GameObject& parent, const std::string& name, Args&&... args) {
    return scene.createObject(name, &parent).addComponent<T>(std::forward<Args>(args)...);
}

}  // namespace CompleteProject::scenebuild
