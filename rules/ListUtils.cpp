/*
 * Places the items of an evenly spaced row: three items of size 10 with spacing 2 span 34 and land
 * at -12, 0 and 12.
 */
#include "rules/ListUtils.h"

namespace CorvaneLab {

float ListUtils::GetItemPosition(int itemIndex, int totalItems, float itemSize, float itemSpacing) {
    const float index = static_cast<float>(itemIndex);
    const float total = static_cast<float>(totalItems);
    return itemSize * 0.5f + index * itemSize + index * itemSpacing -
           (total * itemSize + (total - 1.0f) * itemSpacing) * 0.5f;
}

} // namespace CorvaneLab
