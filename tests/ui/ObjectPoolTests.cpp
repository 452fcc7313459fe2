/*
 * Checks how a pool lends out copies of a template UI object and takes them back. The pool makes
 * its copies up front, hands out the first free one in list order and makes one more when none is
 * free. A return needs no pool at hand, because the copy itself carries a PoolObject. Free copies
 * are hidden either by deactivating them or by an alpha group, and destroyed ones leave the list
 * once a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/ObjectPool.h"
#include "ui/PoolObject.h"

namespace CorvaneLab {
namespace {

using namespace Engine;

// The raw pointers refer to objects in the app's scene, so they are good for as long as TheApp
// lives.
class ObjectPoolTest : public ::testing::Test {
protected:
    App TheApp{Clock::Mode::Virtual};
    Canvas* Root = nullptr;
    Object* Template = nullptr;
    RectTransform* Container = nullptr;

    void SetUp() override {
        Root = UiBuilder::CreateCanvas(TheApp.GetScene(), "canvas");
        Template = UiBuilder::CreateImage(Root->GetObject(), "row", {100, 40}, Color{1, 0, 0, 1})->GetObject();
        Container = ObjectPool::CreatePoolContainer(Root->GetObject(), "pool_container");
    }
};

TEST_F(ObjectPoolTest, GrowsByOneAndReusesTheFirstFreeObject) {
    EXPECT_FALSE(Container->GetObject()->ActiveSelf());
    ObjectPool pool(Template, 10, Container->GetObject());
    ASSERT_EQ(pool.PoolObjects().size(), 10u);
    for (PoolObject* po : pool.PoolObjects()) {
        EXPECT_TRUE(po->IsInPool);
        EXPECT_EQ(po->GetObject()->Parent(), Container->GetObject());
        EXPECT_FALSE(po->GetObject()->ActiveSelf());
        // The copy carries the template's components.
        EXPECT_NE(po->GetObject()->GetComponent<Image>(), nullptr);
    }
    std::vector<Object*> out;
    for (int i = 0; i < 10; ++i) {
        // Starts as the opposite of the expected answer, so the check shows that GetObject really
        // wrote to it.
        bool instantiated = true;
        out.push_back(pool.GetObject(Root->GetObject(), instantiated));
        EXPECT_FALSE(instantiated);
        EXPECT_TRUE(out.back()->ActiveSelf());
        EXPECT_EQ(out.back()->Parent(), Root->GetObject());
    }
    bool instantiated = false;
    Object* eleventh = pool.GetObject(Root->GetObject(), instantiated);
    EXPECT_TRUE(instantiated);
    // The pool grows by the one object asked for and keeps it, so a later request can use it
    // again.
    EXPECT_EQ(pool.PoolObjects().size(), 11u);

    pool.ReturnAllObjectsToPool();
    // The copy made on demand returns to the container like the first ten.
    EXPECT_EQ(eleventh->Parent(), Container->GetObject());
    EXPECT_EQ(pool.GetObject(), out[0]);

    // Returning twice leaves it in the pool once; the next request takes it again.
    ObjectPool::ReturnObjectToPool(out[0]);
    ObjectPool::ReturnObjectToPool(out[0]);
    EXPECT_EQ(pool.PoolObjects().size(), 11u);
    EXPECT_EQ(pool.GetObject<Image>(Root->GetObject()), out[0]->GetComponent<Image>());
    // Had the double return made the first object free twice, it could be handed out again here
    // while still in use.
    EXPECT_EQ(pool.GetObject(), out[1]);
}

TEST_F(ObjectPoolTest, AlphaGroupBehaviourHidesByAlphaAndStraysAreRefused) {
    // The container is the canvas itself, which is active. Free copies stay active too, so alpha 0
    // hides them, and raycasts and interaction must be off or unseen rows would catch input.
    ObjectPool pool(Template, 2, Root->GetObject(), PoolBehaviour::AlphaGroup);
    PoolObject* first = pool.PoolObjects()[0];
    ASSERT_NE(first->AlphaGroup, nullptr);
    EXPECT_TRUE(first->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(first->AlphaGroup->Alpha(), 0.0f);
    EXPECT_FALSE(first->AlphaGroup->BlocksRaycasts());
    EXPECT_FALSE(first->AlphaGroup->Interactable());
    Object* shown = pool.GetObject();
    EXPECT_EQ(shown, first->GetObject());
    EXPECT_FLOAT_EQ(first->AlphaGroup->Alpha(), 1.0f);
    EXPECT_TRUE(first->AlphaGroup->BlocksRaycasts());

    LogCapture log(false);
    // The template was never lent out by a pool. The return is refused with a warning that names
    // the object, and the object is left active.
    ObjectPool::ReturnObjectToPool(Template);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "row"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no pool"));
    EXPECT_TRUE(Template->ActiveSelf());

    // Objects the scene destroys leave the pool's list.
    shown->Destroy();
    // Destruction takes effect as the frame runs; after it the pool of two has one object left.
    TheApp.StepFrames(1);
    EXPECT_EQ(pool.PoolObjects().size(), 1u);
    pool.DestroyAllObjects();
    TheApp.StepFrames(1);
    EXPECT_TRUE(pool.PoolObjects().empty());
}

} // namespace
} // namespace CorvaneLab
