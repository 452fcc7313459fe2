#pragma once
#include <string>

namespace Engine {
class Text;
}

namespace CorvaneLab {

// Puts `value` into `text`; when it does not fit the text's rectangle at the smallest size the text may
// shrink to, it is cut at a whole character and ends in "…", so a long name stays readable.
void SetTextWithEllipsis(Engine::Text& text, const std::string& value);

} // namespace CorvaneLab
