#pragma once
// Helpers for wiring scene objects into component fields and controls into handlers. Both are checked by the
// compiler: a field or handler that does not exist is a build error, never a silently missing wire.

#include <string>
#include <utility>

#include "platform/scene.h"
#include "platform/ui.h"

// target.field = value.
#define BREVALO_BIND(target, field, value) ((target).field = (value))

// Adds a listener to a control's event that calls target.call (locals used in `call` are copied).
#define BREVALO_ON(event, target, call)                                      \
    [&](auto& t_) {                                                          \
        auto* p_ = &t_;                                                      \
        (event).addListener([=](auto&&...) { p_->call; });                   \
    }(target)

namespace CompleteProject::scenebuild {

// A child object with a component, the usual way the builder adds things.
template <class T, class... Args>
T& addChild(platform::Scene& scene, platform::GameObject& parent, const std::string& name, Args&&... args) {
    return scene.createObject(name, &parent).addComponent<T>(std::forward<Args>(args)...);
}

}  // namespace CompleteProject::scenebuild
