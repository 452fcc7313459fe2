#pragma once

namespace CorvaneLab {

class ListUtils {
public:
    // Centre of item `itemIndex` in a row of `totalItems` items of width `itemSize` separated by
    // `itemSpacing`, the row centred on 0.
    static float GetItemPosition(int itemIndex, int totalItems, float itemSize, float itemSpacing);
};

} // namespace CorvaneLab
