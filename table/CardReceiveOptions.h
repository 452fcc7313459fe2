#pragma once
#include <cstdint>

namespace CorvaneLab {

// How a card is received into a container.
enum class CardRevealOption : std::int32_t { None = 0, AlongWithMoving = 1, AtLast = 2 };
// When the card is re-parented into the receiving container.
enum class CardAttachMoments : std::int32_t { Immediately = 0, HalfWay = 1, OnComplete = 2 };
// When each card's draw order is set during an arrangement.
enum class CardArrangeOrder : std::int32_t { Immediately = 0, OnAnimationComplete = 1 };
enum class NewCardInsertPosition : std::int32_t { ToLast = 0, Random = 1 };

} // namespace CorvaneLab
