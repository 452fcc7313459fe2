#pragma once
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/CommonLogger.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/ClickableListItem.h"
#include "ui/ObjectPool.h"
#include "ui/PoolObject.h"

namespace CorvaneLab {

enum class ListHandlerOrientation : int { Vertical = 0, Horizontal = 1 };

// A long list shown with only as many row views as fit: every data item has an empty placeholder in
// the scrolled container (laid out by the container's layout group), and pooled row views are put into
// the placeholders that are visible and taken back when they scroll away. The container hangs from the
// top of the viewport (pivot at its top edge), so its vertical anchored position is the scroll offset.
template <class T>
class RecyclableListHandler {
public:
    using Item = RecyclableListItem<T>;

    // The template, container and scroll view must outlive the handler.
    RecyclableListHandler(ListHandlerOrientation orientation, std::vector<T> dataObjects, Item* listItemTemplate,
                          Engine::RectTransform* listContainer, Engine::ScrollView* listScrollRect,
                          bool addLayoutElements, bool reverseArrangement)
        : DataObjects(std::move(dataObjects)),
          _listItemTemplate(listItemTemplate),
          _listContainer(listContainer),
          _listScrollRect(listScrollRect),
          _addLayoutElements(addLayoutElements),
          _reverseArrangement(reverseArrangement),
          _orientation(orientation) {
        // The pool's container sits inside the list container, so it is excluded from the layout;
        // otherwise it would take up space like a row.
        Engine::RectTransform* poolContainer = ObjectPool::CreatePoolContainer(listContainer->GetObject(), "pool_container");
        if (Engine::LayoutElement* element = poolContainer->GetObject()->AddComponent<Engine::LayoutElement>())
            element->IgnoreLayout = true;
        _listItemPool = std::make_unique<ObjectPool>(listItemTemplate->GetObject(), 0, poolContainer->GetObject(),
                                                     PoolBehaviour::ObjectActivation);
    }

    // Either the handler or the scroll view may go first (scene teardown): the subscription ends with
    // the handler and outlives no event.
    ~RecyclableListHandler() = default;
    // The scroll callback and the rows' click handlers hold this object's address, so it must stay
    // in place; deleting the copies rules out implicit moves too.
    RecyclableListHandler(const RecyclableListHandler&) = delete;
    RecyclableListHandler& operator=(const RecyclableListHandler&) = delete;

    // Set the handlers before Setup, since rows are wired when they are placed: one placed without
    // a click handler gets none until it is placed again.
    std::function<void(Item&)> OnListItemCreated;
    std::function<void(const T&)> OnListItemClicked;
    std::function<void()> OnIndicesChanged;
    // Change the number of items through UpdateDataObjects, which keeps the placeholders in step;
    // otherwise an index can be valid here and have no placeholder.
    std::vector<T> DataObjects;
    // Both ends are inclusive, and a first index above the last means an empty range. An index in
    // the range need not have a view, as FillList returns its start even when it places nothing.
    int FirstItemIndex = 0;
    int LastItemIndex = -1;
    bool SendEvents = true;

    ListHandlerOrientation Orientation() const { return _orientation; }
    Engine::Vec2 ListItemSize() const { return _listItemTemplate->RectT()->Size(); }
    const std::vector<Engine::RectTransform*>& Placeholders() const { return _listItemPlaceholders; }
    // The row view in a placeholder, or none.
    Item* ViewAt(int index) const {
        return index >= 0 && index < static_cast<int>(_views.size()) ? _views[static_cast<std::size_t>(index)] : nullptr;
    }
    // Row views placed now, and row views the pool has made in all.
    int ViewsInUse() const {
        return static_cast<int>(std::count_if(_views.begin(), _views.end(), [](Item* v) { return v != nullptr; }));
    }
    int ViewsMade() const { return static_cast<int>(_listItemPool->PoolObjects().size()); }

    void Setup() {
        if (_listScrollRect && !_scrolling.Active())
            _scrolling = _listScrollRect->OnValueChanged.Connect([this](Engine::Vec2) { UpdateList(false); });
        SyncPlaceholdersObjects();
        Engine::UiLayout::Rebuild(_listContainer->GetObject());
        Reset();
    }

    void UpdateDataObjects(std::vector<T> newDataObjects) {
        DataObjects = std::move(newDataObjects);
        SyncPlaceholdersObjects();
        Reset();
    }

    void Reset() {
        _listContainer->SetAnchoredPosition({0.0f, 0.0f});
        if (_listScrollRect) _listScrollRect->StopMovement();
        // Every slot is emptied because FillList sets up a row only where none is placed; a row
        // left in its slot would go on showing the old data.
        for (std::size_t i = 0; i < _listItemPlaceholders.size(); ++i) RemoveListItem(i);
        Engine::UiLayout::Rebuild(_listContainer->GetObject());
        UpdateList(true);
    }

    // Runs Setup again on the placed rows with the current data, without moving or recycling them.
    void Refresh() {
        for (int i = std::max(FirstItemIndex, 0); i <= LastItemIndex && i < static_cast<int>(DataObjects.size()); ++i)
            if (Item* view = ViewAt(i)) view->Setup(DataObjects[static_cast<std::size_t>(i)]);
    }

    // Puts the placeholder of the index at the top of the view, below the top padding.
    void SnapToIndex(int index, Engine::Padding padding = {}) {
        if (index < 0 || index >= static_cast<int>(_listItemPlaceholders.size())) return;
        try {
            Engine::RectTransform* view = _listScrollRect ? _listScrollRect->Viewport() : nullptr;
            if (view == nullptr) throw std::runtime_error("the list has no scroll view");
            Engine::RectTransform* placeholder = _listItemPlaceholders[static_cast<std::size_t>(index)];
            const float yC = view->InverseTransformPoint(_listContainer->Position()).Y;
            const float yP = view->InverseTransformPoint(placeholder->Position()).Y;
            const float h = placeholder->Height();
            // yC - yP is the depth of the row's centre below the container's top, and taking off h
            // / 2 gives its top edge. A centre at 350 with height 100 and padding 20 gives an
            // offset of 280, which puts the top edge, at 300, 20 below the viewport's top.
            _listContainer->SetAnchoredPosition({_listContainer->AnchoredPosition().X, yC - yP - h / 2 - padding.Top});
            UpdateList(false);
        } catch (const std::exception& e) {
            // Also reached when a row's own code throws a standard exception while UpdateList
            // places it.
            CommonLogger::LogWarn("Could not snap the list to index {0}: {1}", index, e.what());
        }
    }

    // Leaves the index range as it was; RecalculateIndices sets it anew.
    void RemoveNotVisibleItems() {
        for (std::size_t i = 0; i < _listItemPlaceholders.size(); ++i)
            if (!IsVisible(static_cast<int>(i))) RemoveListItem(i);
    }

    // Start from a visible index: from any other, both fills stop at once and the range becomes
    // that single index.
    void RecalculateIndices(int currentIndex) {
        FirstItemIndex = FillList(currentIndex, -1);
        LastItemIndex = FillList(currentIndex, +1);
        if (SendEvents && OnIndicesChanged) OnIndicesChanged();
    }

    void UpdateList(bool reset) {
        if (reset) {
            FirstItemIndex = 0;
            LastItemIndex = FillList(0, +1);
            return;
        }
        // Trimming comes first, so rows that scrolled out are back in the pool before the fills
        // ask for new ones.
        RecycleList();
        FirstItemIndex = FillList(FirstItemIndex, -1);
        LastItemIndex = FillList(LastItemIndex, +1);
    }

    // Whether the placeholder of the index overlaps the viewport at the current scroll offset.
    bool IsVisible(int index) const {
        if (index < 0 || index >= static_cast<int>(_listItemPlaceholders.size())) return false;
        const Engine::RectTransform* placeholder = _listItemPlaceholders[static_cast<std::size_t>(index)];
        // Placeholders left over from a longer list are inactive and never count as visible.
        if (!placeholder->GetObject()->ActiveSelf()) return false;
        const float p = placeholder->AnchoredPosition().Y;
        const float h = placeholder->Height();
        const float c = _listContainer->AnchoredPosition().Y;
        const float v = ViewportHeight();
        // Positions are negative downwards, so -p - h / 2 and h / 2 - p are the depths of the
        // row's top and bottom edges. With height 100, viewport 500 and offset 250, rows 2 (200 to
        // 300) to 7 (700 to 800) are visible. The comparisons are strict, so a row that only
        // touches an edge is not.
        if (!_reverseArrangement) return -h / 2 - p < c + v && c < h / 2 - p;
        const float length = _listContainer->Height();
        return p - h / 2 < (-length - c) + v && -length - c < p + h / 2;
    }

private:
    float ViewportHeight() const {
        const Engine::RectTransform* view = _listScrollRect ? _listScrollRect->Viewport() : nullptr;
        return view ? view->Height() : 0.0f;
    }

    bool InData(int index) const { return index >= 0 && index < static_cast<int>(DataObjects.size()); }

    // Walks from startIndex in steps of +1 or -1, placing missing rows, and stops at the first
    // index that is out of the data or not visible. Returns the last visible index reached, or
    // startIndex if there was none.
    int FillList(int startIndex, int step) {
        int last = startIndex;
        for (int i = startIndex; InData(i) && IsVisible(i); i += step) {
            if (ViewAt(i) == nullptr) AddListItem(i);
            last = i;
        }
        return last;
    }

    void AddListItem(int index) {
        const auto slot = static_cast<std::size_t>(index);
        Engine::RectTransform* placeholder = _listItemPlaceholders[slot];
        bool made = false;
        Engine::Object* object = _listItemPool->GetObject(nullptr, made);
        if (object == nullptr) return;
        object->SetParent(placeholder->GetObject(), false);
        Item* view = object->GetComponent<Item>();
        if (view == nullptr) {
            // An object without the row component goes straight back to the pool and the slot
            // stays empty.
            ObjectPool::ReturnObjectToPool(object);
            return;
        }
        _views[slot] = view;
        view->Index = index;
        if (OnListItemClicked) {
            view->Data = DataObjects[slot];
            view->OnListItemClicked = [this](int, const std::any& data) {
                // The cast succeeds only if the data holds exactly a T, and the handler is tested
                // again because it may have been cleared since the row was placed.
                if (const T* value = std::any_cast<T>(&data); value && OnListItemClicked) OnListItemClicked(*value);
            };
        }
        // Creation and Initialize happen once per view, but Setup runs at every placement, so it
        // must overwrite whatever the view showed for its previous item.
        if (made) {
            if (OnListItemCreated) OnListItemCreated(*view);
            view->Initialize(*this, DataObjects[slot]);
        }
        view->Setup(DataObjects[slot]);
    }

    void RemoveListItem(std::size_t slot) {
        if (slot >= _views.size() || _views[slot] == nullptr) return;
        Item* view = _views[slot];
        // Emptied before the calls below, so code they run no longer finds the view in this slot.
        // Removed runs after the object has gone back to the pool.
        _views[slot] = nullptr;
        ObjectPool::ReturnObjectToPool(view->GetObject());
        view->Removed();
    }

    void RecycleList() {
        // Trims the range from both ends. If nothing placed is visible, this first loop empties it
        // and leaves the first index one past the last.
        while (FirstItemIndex <= LastItemIndex && !IsVisible(FirstItemIndex)) {
            RemoveListItem(static_cast<std::size_t>(FirstItemIndex));
            ++FirstItemIndex;
        }
        while (LastItemIndex >= FirstItemIndex && !IsVisible(LastItemIndex)) {
            RemoveListItem(static_cast<std::size_t>(LastItemIndex));
            --LastItemIndex;
        }
        if (LastItemIndex >= FirstItemIndex) return;
        // Scrolled past every placed row: find the rows now in view from the nearest end.
        const int count = static_cast<int>(DataObjects.size());
        // After the last row was trimmed the first index equals the item count, so the last index
        // serves instead.
        const int anchor = InData(FirstItemIndex) ? FirstItemIndex : LastItemIndex;
        if (!InData(anchor)) return;
        const float c = _listContainer->AnchoredPosition().Y;
        const float p = _listItemPlaceholders[static_cast<std::size_t>(anchor)]->AnchoredPosition().Y;
        // An offset greater than the anchor's depth means the visible rows lie further down. With
        // rows 100 high, an anchor at depth 1050 and an offset of 3000, the walk goes up the
        // indices and stops at row 30, which spans 3000 to 3100.
        const int step = c > -p ? +1 : -1;
        for (int i = anchor; i >= 0 && i < count; i += step) {
            if (IsVisible(i)) {
                // A range of one row is enough, as UpdateList then fills from it in both
                // directions.
                FirstItemIndex = LastItemIndex = i;
                return;
            }
        }
    }

    // Matches the placeholders to the data. Surplus ones are emptied and deactivated, not
    // destroyed: going from 50 items to 30 and then to 40 reactivates ten and creates none.
    void SyncPlaceholdersObjects() {
        const std::size_t count = DataObjects.size();
        for (std::size_t i = 0; i < std::min(count, _listItemPlaceholders.size()); ++i)
            _listItemPlaceholders[i]->GetObject()->SetActive(true);
        const Engine::Vec2 size = ListItemSize();
        while (_listItemPlaceholders.size() < count) {
            Engine::Object* object = _listContainer->GetScene()->CreateObject("list_item", nullptr);
            auto* rect = object->AddComponent<Engine::RectTransform>();
            if (_addLayoutElements) {
                auto* element = object->AddComponent<Engine::LayoutElement>();
                element->PreferredWidth = size.X;
                element->PreferredHeight = size.Y;
            }
            rect->SetParent(_listContainer, false);
            rect->SetSizeDelta(size);
            _listItemPlaceholders.push_back(rect);
            // Grows together with the placeholders, so one index serves both vectors.
            _views.push_back(nullptr);
        }
        for (std::size_t i = count; i < _listItemPlaceholders.size(); ++i) {
            RemoveListItem(i);
            _listItemPlaceholders[i]->GetObject()->SetActive(false);
        }
    }

    Item* _listItemTemplate;
    Engine::RectTransform* _listContainer;
    Engine::ScrollView* _listScrollRect;
    std::unique_ptr<ObjectPool> _listItemPool;
    std::vector<Engine::RectTransform*> _listItemPlaceholders;
    std::vector<Item*> _views;
    Engine::Subscription _scrolling;
    bool _addLayoutElements;
    bool _reverseArrangement;
    ListHandlerOrientation _orientation;
};

} // namespace CorvaneLab
