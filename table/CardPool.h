#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "rules/Card.h"

namespace Engine {
class Object;
}

namespace CorvaneLab {

class CardItem;
class ObjectPool;

// The card items of the table: copies of one template, recycled. An item taken out shows its card
// face down with the skin's back; an item given back stops every animation started for it.
class CardPool {
public:
    CardPool();
    ~CardPool();
    CardPool(const CardPool&) = delete;
    CardPool& operator=(const CardPool&) = delete;

    // The template of every item; its size is the card size of all layouts.
    void SetTemplate(Engine::Object& itemTemplate) { _template = &itemTemplate; }
    Engine::Object* Template() const { return _template; }
    // Makes the first items, in a hidden container under `owner`; later calls do nothing.
    void Open(Engine::Object& owner);
    // Lets go of the items while they still exist (the scene is being torn down).
    void Close();
    bool IsOpen() const { return _pool != nullptr; }

    // None before the pool is open.
    CardItem* Take(Card card);
    void Give(CardItem* item);

    // Items made so far (in and out of the pool).
    std::size_t ItemCount() const;
    // Every card item made so far, in and out of the pool (the template first).
    std::vector<CardItem*> AllItems() const;
    // The card size of every layout (the template's size).
    Engine::Vec2 CardSize() const;

private:
    Engine::Object* _template = nullptr;
    std::unique_ptr<ObjectPool> _pool;
};

} // namespace CorvaneLab
