#include "table/CardPool.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/CardItem.h"
#include "ui/ObjectPool.h"
#include "ui/PoolObject.h"

namespace CorvaneLab {

CardPool::CardPool() = default;
CardPool::~CardPool() = default;

void CardPool::Open(Engine::Object& owner) {
    if (_pool || _template == nullptr) return;
    Engine::RectTransform* container = ObjectPool::CreatePoolContainer(&owner, "pool_container");
    _pool = std::make_unique<ObjectPool>(_template, 10, container->GetObject(), PoolBehaviour::ObjectActivation);
}

void CardPool::Close() { _pool.reset(); }

CardItem* CardPool::Take(Card card) {
    if (!_pool) return nullptr;
    CardItem* item = _pool->GetObject<CardItem>();
    if (item == nullptr) return nullptr;
    item->Awake();
    if (item->Rt) {
        item->Rt->SetLocalScale(1.0f);
        item->Rt->SetLocalEulerAngles({0, 0, 0});
    }
    if (item->ContainerRt) item->ContainerRt->SetLocalEulerAngles({0, 0, 0});
    item->ConfirmationPending = false;
    if (item->Face) item->Face->SetColor(Engine::Color::White());
    item->SetCard(card);
    item->SetFaceDown();
    item->SetCardBack();
    item->GetObject()->SetActive(true);
    return item;
}

void CardPool::Give(CardItem* item) {
    if (item == nullptr) return;
    // A recycled item must not be moved by an animation started for its previous card.
    Engine::Tweens::Manager().KillTarget(item->GetObject());
    if (item->ContainerRt) Engine::Tweens::Manager().KillTarget(item->ContainerRt->GetObject());
    item->Location = CardLocations::None;
    item->HideGlow();
    ObjectPool::ReturnObjectToPool(item->GetObject());
}

std::size_t CardPool::ItemCount() const { return _pool ? _pool->PoolObjects().size() : 0; }

std::vector<CardItem*> CardPool::AllItems() const {
    std::vector<CardItem*> items;
    if (_template)
        if (CardItem* item = _template->GetComponent<CardItem>()) items.push_back(item);
    if (_pool)
        for (PoolObject* pooled : _pool->PoolObjects())
            if (pooled)
                if (CardItem* item = pooled->GetObject()->GetComponent<CardItem>()) items.push_back(item);
    return items;
}

Engine::Vec2 CardPool::CardSize() const {
    if (_template)
        if (const Engine::RectTransform* rt = Engine::RectTransform::Of(_template)) return rt->Size();
    return {100, 140};
}

} // namespace CorvaneLab
