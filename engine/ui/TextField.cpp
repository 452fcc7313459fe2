#include "engine/ui/TextField.h"

#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

} // namespace

std::string TextField::Clean(const std::string& text, std::size_t maxLength) {
    std::string out;
    std::size_t count = 0;
    // Piece by piece, so that a broken byte costs only itself.
    for (std::size_t i = 0; i < text.size() && (maxLength == 0 || count < maxLength);) {
        const std::size_t next = Utf8::NextBoundary(text, i);
        const std::string piece = text.substr(i, next - i);
        i = next;
        const std::optional<std::u32string> code = Utf8::Decode(piece);
        // Dropped pieces don't count towards the limit: "a", tab, "b", "c" with a limit of 2 gives
        // "ab".
        if (!code || code->size() != 1 || IsControl((*code)[0])) continue;
        out += piece;
        ++count;
    }
    return out;
}

void TextField::SetValue(const std::string& value) {
    _value = Clean(value, MaxLength);
    _caret = _value.size();
    Show();
}

void TextField::SetInteractable(bool interactable) {
    // Set before ending the edit, so that an EditEnded listener calling BeginEdit is refused.
    _interactable = interactable;
    if (!interactable && _editing) EndEdit(true);
}

void TextField::Start() { ShowCaret(_editing); }

void TextField::BeginEdit() {
    if (_editing || !_interactable) return;
    // Must be set before PlaceCaret, which does nothing outside editing.
    _editing = true;
    _before = _value;
    _caret = _value.size();
    if (InputSystem* input = InputSystem::Current()) input->SetTextFocus(this);
    _blinkFrom = Time::Now();
    PlaceCaret();
    ShowCaret(true);
}

void TextField::EndEdit(bool keep) {
    if (!_editing) return;
    // Cleared before the focus is released, so that a focus-lost call arriving in response finds
    // nothing left to end.
    _editing = false;
    if (InputSystem* input = InputSystem::Current()) input->ReleaseTextFocus(this);
    ShowCaret(false);
    if (!keep) {
        _value = std::exchange(_before, {});
        _caret = _value.size();
        Show();
        return;
    }
    _before.clear();
    // Raised last, when the field is already out of editing and a listener may start a new edit.
    // Cancelling raises nothing.
    EditEnded.Invoke(_value);
}

void TextField::OnTextFocusLost() {
    // The input system has already let go of this field.
    if (_editing) EndEdit(true);
}

// Hidden while editing: the edit is kept, as when the player taps elsewhere. Torn down with its scene:
// nothing is reported, as whoever listens may be gone already.
void TextField::OnDisable() { EndEdit(!IsDestroyed()); }

void TextField::OnDestroy() {
    if (InputSystem* input = InputSystem::Current()) input->ReleaseTextFocus(this);
}

void TextField::OnPointerClick(PointerEventData& data) {
    data.Used = true;
    // The first tap only starts editing, with the caret at the end; later taps move it to the
    // nearest character.
    if (!_editing) return BeginEdit();
    if (Label && Label->GetRectTransform())
        _caret = OffsetNearest(Label->GetRectTransform()->InverseTransformPoint(data.WorldPosition).X);
    _blinkFrom = Time::Now();
    PlaceCaret();
    ShowCaret(true);
}

void TextField::OnTextInput(const TextInputEvent& event) {
    if (!_editing) return;
    switch (event.Edit) {
    case TextEdit::Insert: Insert(event.Text); break;
    case TextEdit::Backspace:
        if (_caret > 0) {
            // Whole code points go at once: in "aé" with the caret at byte 3, bytes 1 and 2 are
            // erased and the caret lands on 1.
            const std::size_t from = Utf8::PreviousBoundary(_value, _caret);
            _value.erase(from, _caret - from);
            _caret = from;
        }
        break;
    case TextEdit::Delete:
        if (_caret < _value.size()) _value.erase(_caret, Utf8::NextBoundary(_value, _caret) - _caret);
        break;
    case TextEdit::Left: _caret = Utf8::PreviousBoundary(_value, _caret); break;
    case TextEdit::Right: _caret = Utf8::NextBoundary(_value, _caret); break;
    case TextEdit::Home: _caret = 0; break;
    case TextEdit::End: _caret = _value.size(); break;
    case TextEdit::Submit: return EndEdit(true);
    case TextEdit::Cancel: return EndEdit(false);
    }
    Show();
    _blinkFrom = Time::Now();
    ShowCaret(true);
}

void TextField::Insert(const std::string& text) {
    const std::size_t used = Utf8::Decode(_value).value_or(std::u32string()).size();
    // A full field has to stop here: the remaining room of 0 would mean "no limit" to Clean.
    if (MaxLength != 0 && used >= MaxLength) return;
    const std::string piece = Clean(text, MaxLength == 0 ? 0 : MaxLength - used);
    _value.insert(_caret, piece);
    _caret += piece.size();
}

void TextField::Show() {
    if (Label) {
        Label->SetRichText(false);
        Label->SetText(_value);
    }
    if (Placeholder) Placeholder->GetObject()->SetActive(_value.empty());
    PlaceCaret();
}

void TextField::PlaceCaret() {
    if (!Caret || !Label || !_editing) return;
    RectTransform* caret = Caret->GetRectTransform();
    const RectTransform* label = Label->GetRectTransform();
    if (!caret || !label) return;
    // The caret sits in the label's rectangle, anchored at its centre, clear of the glyph before it.
    const Rect r = label->GetRect();
    const float gap = caret->GetRect().Width;
    // CaretX counts from the label's origin, the anchor from its centre: with X 0, width 200,
    // CaretX 30 and a gap of 2 the position is -68.
    caret->SetAnchoredPosition({Label->CaretX(_caret) + gap - (r.X + r.Width * 0.5f), caret->AnchoredPosition().Y});
}

void TextField::ShowCaret(bool visible) {
    _caretShown = visible;
    // Only the alpha changes, so the caret's object stays active while hidden.
    if (Caret) Caret->SetColor(Caret->GetColor().WithAlpha(visible ? 1.0f : 0.0f));
}

// Tries every code point boundary; on a tie the earlier one stays. The caller must have checked
// Label.
std::size_t TextField::OffsetNearest(float localX) {
    std::size_t best = 0;
    float bestDistance = std::abs(Label->CaretX(0) - localX);
    for (std::size_t i = 0; i < _value.size();) {
        i = Utf8::NextBoundary(_value, i);
        const float distance = std::abs(Label->CaretX(i) - localX);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void TextField::Update(float /*deltaTime*/) {
    if (!_editing || CaretBlinkPeriod <= 0.0) return;
    const double phase = std::fmod(Time::Now() - _blinkFrom, CaretBlinkPeriod);
    const bool visible = phase < CaretBlinkPeriod * 0.5;
    if (visible != _caretShown) ShowCaret(visible);
}

std::optional<double> TextField::NextUpdateDue() const {
    if (!_editing || CaretBlinkPeriod <= 0.0) return std::nullopt;
    const double half = CaretBlinkPeriod * 0.5;
    const double elapsed = Time::Now() - _blinkFrom;
    // The next half period strictly ahead: with a period of 1 and 0.7 elapsed, floor(1.4) + 1 = 2
    // halves, so 1.0 after _blinkFrom.
    return _blinkFrom + (std::floor(elapsed / half) + 1.0) * half;
}

} // namespace Engine
