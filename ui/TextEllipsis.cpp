#include "ui/TextEllipsis.h"

#include "engine/ui/Text.h"

namespace CorvaneLab {

namespace {
// The start of the last whole UTF-8 character of a non-empty text.
std::size_t LastCharacterStart(const std::string& text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}
} // namespace

void SetTextWithEllipsis(Engine::Text& text, const std::string& value) {
    text.SetText(value);
    if (text.MeasureFit().Fits) return;
    std::string kept = value;
    while (!kept.empty()) {
        kept.erase(LastCharacterStart(kept));
        // No space before the ellipsis: "Ivana…", not "Ivana …".
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        text.SetText(kept + "\xE2\x80\xA6");
        if (text.MeasureFit().Fits) return;
    }
}

} // namespace CorvaneLab
