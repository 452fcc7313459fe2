#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "common/CommonLogger.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace CorvaneLab {

// A component of which one instance exists, reached through Instance(). The instance registers itself
// when the component is created (OnCreate, before Awake); a second one logs a warning and stays alive
// without replacing the first.
template <typename T>
class SingletonComponent : public Engine::Component {
public:
    // The stored instance; when none is stored, the first live T in the active scene is looked up and
    // stored. None (with a warning) when the scene has none.
    static T* Instance() {
        if (_instance) return _instance;
        if (Engine::Scene* scene = Engine::Scene::Active()) {
            _instance = scene->FindObjectOfType<T>(true);
        }
        if (!_instance) {
            CommonLogger::LogWarn("[SingletonComponent] Returning null instance for component of type {0}.", TypeName());
        }
        return _instance;
    }
    static bool Exists() { return _instance != nullptr; }

    // Stores this object's T unless another instance is stored already.
    bool SetInstance() {
        if (_instance && _instance != static_cast<T*>(this)) {
            CommonLogger::LogWarn(std::string("[SingletonComponent] Instance already set for type ") + TypeName());
            return false;
        }
        _instance = static_cast<T*>(this);
        return true;
    }

    // The type's own name without namespaces, as shown in messages.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const auto colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : Engine::Component(other) {}
    ~SingletonComponent() override {
        // Compared as addresses: the T part is already gone here, so a cast to T* is undefined.
        if (static_cast<const void*>(_instance) == static_cast<const void*>(this)) _instance = nullptr;
    }
    // The overridable creation step.
    void OnCreate() override { SetInstance(); }

private:
    static inline T* _instance = nullptr;
};

} // namespace CorvaneLab
