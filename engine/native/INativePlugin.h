#pragma once
#include <optional>
#include <string>

#include "engine/native/NativeValue.h"

namespace Engine {

// The app's native plug-in object, as the game sees it: methods called by name with boxed arguments.
// Methods with a string answer return it; the others return none. The plug-in answers later by posting
// messages to named objects (NativeMessenger), which arrive on the main thread.
class INativePlugin {
public:
    virtual ~INativePlugin() = default;
    virtual std::optional<std::string> Call(const std::string& method, const NativeArguments& arguments) = 0;
};

} // namespace Engine
