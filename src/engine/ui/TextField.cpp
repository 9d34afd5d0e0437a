/*
 * Edits one line of UTF-8 text, and shows it and a caret through a label. A click places the caret
 * and begins editing; from then on the update reads the frame's key and text events, which change
 * `text` and `caret` and end in `Show`. `caret` is a byte index that has to stay on a character
 * boundary, so it moves by `Before` and `After`. Room is judged by measuring with `ruler` at the
 * style's full size, while places on screen use the size the label really drew at.
 */
#include "engine/ui/TextField.h"

#include <utility>

#include "engine/core/Devices.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/graphics/Typeface.h"
#include "engine/ui/Image.h"

namespace Velloran {
namespace {

constexpr double BlinkPeriod = 1;
/// Where a text that does not fit is cut.
constexpr std::string_view Ellipsis = "…";
/// In ems.
constexpr Vec2 CaretSize{0.07f, 1.05f};

} // namespace

TextField::TextField(Label& textLabel) : label(textLabel), text(textLabel.Text()) {
    TextStyle style = textLabel.Style();
    // `WidthOf` copies this style, so the text is measured under the same rules by which it is
    // shown.
    style.tags = style.wrap = style.reportsMissingLetters = false;
    style.shrinkToFit = true;
    textLabel.SetStyle(style);

    caretImage = textLabel.GetNode().AddChild("Caret").Add<Image>();
    caretImage->takesHits = false;
    // Anchored to the label's corner, because `Show` gives the caret's position from there.
    caretImage->GetRect().SetAnchor({0, 0});
    caretImage->SetEnabled(false);
}

void TextField::SetText(std::string_view value) {
    text = value;
    uncut.reset();
    caret = text.size();
    isFull = false;
    Show();
}

void TextField::OnPointerClick(const PointerEvent& event) {
    if (!event.IsLeft() || !IsUsable() || !label) return;
    // The visible part becomes the text before the caret is placed, since `IndexNearest` looks
    // through `text`. The whole is set aside in `uncut`, and `isFull` starts true because the cut
    // was made for want of room or at a line break.
    if (const auto [length, isCut] = Showing(); !editing && isCut) {
        uncut = std::move(text);
        text = uncut->substr(0, length);
        isFull = true;
    }
    caret = IndexNearest(event.position);
    BeginEditing();
}

void TextField::OnDeselect() {
    // The pointer is heard before the update, and the frame's last letters must not be lost to it.
    ReadKeyboard();
    EndEditing();
}

void TextField::OnUpdate() {
    // Comes before the keyboard is read, so that a field that has just become unusable takes none
    // of this frame's letters.
    if (editing && !IsUsable()) EndEditing();
    ReadKeyboard();
    if (editing && caretImage) {
        // Shown for the first half of each period, counted from the last `Show`.
        caretImage->SetEnabled(std::fmod(Time::RealNow() - blinkStart, BlinkPeriod) < BlinkPeriod / 2);
    }
}

void TextField::BeginEditing() {
    if (!editing) SetEditing(true);
    Show();
}

void TextField::EndEditing() {
    if (!editing) return;
    // Done before the event is raised, so that a handler that leads back here finds editing over
    // and returns.
    SetEditing(false);
    // Still set only if nothing was typed or erased, in which case the whole text comes back.
    if (uncut) {
        text = *std::exchange(uncut, std::nullopt);
        Show();
    }
    // A copy, since a handler may set the text.
    EditEnded.Raise(std::string(text));
}

void TextField::SetEditing(bool value) {
    editing = value;
    if (caretImage) caretImage->SetEnabled(value);
    if (TextEntry* entry = Hardware::Attached().textEntry) entry->SetActive(value);
}

void TextField::ReadKeyboard() {
    // `OnDeselect` and `OnUpdate` may both call this in one frame, and the frame number keeps
    // letters from going in twice. It is tested last, so a call that stops at the earlier checks
    // doesn't mark the frame as read.
    if (!editing || Input::IsCaptured() || std::exchange(lastReadFrame, Time::Frame()) == Time::Frame()) return;
    for (const InputEvent& event : Input::Events()) {
        // A Return earlier in the same frame may have ended the edit; what follows it is dropped.
        if (!editing) return;
        if (event.kind == InputEvent::Kind::Text) Insert(event.text);
        if (event.kind == InputEvent::Kind::KeyDown) HandleKey(event.key);
    }
}

void TextField::HandleKey(Key key) {
    switch (key) {
        case Key::Return:
        case Key::Escape: EndEditing(); return;
        case Key::Backspace: Erase(Before(caret), caret); break;
        case Key::Delete: Erase(caret, After(caret)); break;
        case Key::Left: caret = Before(caret); break;
        case Key::Right: caret = After(caret); break;
        case Key::Home: caret = 0; break;
        case Key::End: caret = text.size(); break;
        default: return;
    }
    Show();
}

void TextField::Insert(std::string_view typed) {
    while (label && !typed.empty()) {
        const auto [code, bytes] = Utf8::First(typed);
        const std::string_view character = typed.substr(0, bytes);
        typed.remove_prefix(bytes);
        // What takes no room could be typed without end, and would never be seen.
        if (code == Utf8::Replacement || Utf8::IsControl(code) || WidthOf(character, 1) == 0) continue;

        // Comes before the test for room, so even a letter that is refused makes the cut stand.
        uncut.reset();
        // Once a letter is refused, so is what comes after it: a narrower one would make a name that was never typed.
        if (isFull) break;
        std::string longer = std::string(text).insert(caret, character);
        isFull = WidthOf(longer, label->Style().size) > label->GetRect().Width();
        if (isFull) break;
        text = std::move(longer);
        caret += bytes;
    }
    Show();
}

void TextField::Erase(std::size_t from, std::size_t to) {
    // An empty span changes no letter, so the whole text can still come back and a refusal still
    // holds.
    if (to > from) {
        isFull = false;
        uncut.reset();
    }
    text.erase(from, to - from);
    // Backspace passes the start of the character before the caret, so the caret steps back;
    // Delete passes the caret itself, so it stays.
    caret = from;
}

std::size_t TextField::Before(std::size_t index) const {
    // Steps over a whole character: behind a two-byte "é" at the start, index 2 becomes 0.
    return index - Utf8::LastLength(std::string_view(text).substr(0, index));
}

std::size_t TextField::After(std::size_t index) const {
    return index + Utf8::First(std::string_view(text).substr(index)).bytes;
}

float TextField::WidthOf(std::string_view piece, float size) {
    TextStyle style = label->Style();
    style.size = size;
    // Shrinking would hide the very excess that the callers look for.
    style.shrinkToFit = false;
    ruler.Arrange(piece, style, {0, 0});
    return ruler.Size().x;
}

std::pair<std::size_t, bool> TextField::Showing() {
    const float room = label->GetRect().Width();
    const float size = label->Style().size;
    // A text that the player typed has no line breaks, but one from elsewhere may.
    const std::string_view line = std::string_view(text).substr(0, text.find('\n'));
    // A line shorter than the text means there is a line break, so the text counts as cut even if
    // its first line fits.
    if (line.size() == text.size() && WidthOf(line, size) <= room) return {text.size(), false};

    // Letter by letter, which costs no more than the few that fit, however long the text.
    std::size_t length = 0;
    std::string shown;
    while (length < line.size()) {
        const std::size_t bytes = Utf8::First(line.substr(length)).bytes;
        // The ellipsis is measured along with the letters because it must fit too. If not even one
        // letter fits beside it, the length stays 0 and the ellipsis stands alone.
        shown.assign(line.substr(0, length + bytes)).append(Ellipsis);
        if (WidthOf(shown, size) > room) break;
        length += bytes;
    }
    return {length, true};
}

float TextField::PlaceOf(std::size_t index) {
    const TextLayout& layout = label->Layout();
    // Measured at the size in the layout, which can be smaller than the style's when the label
    // shrinks its text.
    return layout.Start().x + WidthOf(std::string_view(text).substr(0, index), layout.EmSize());
}

std::size_t TextField::IndexNearest(Vec2 screenPoint) {
    const float x = label->GetNode().ToLocal(screenPoint).x - label->GetRect().LocalRect().min.x;
    std::size_t index = 0;
    // Moves on while the point lies beyond the middle of the next character: for one from 10 to
    // 20, a point at 14 stays before it and one at 16 goes past.
    while (index < text.size() && (PlaceOf(index) + PlaceOf(After(index))) / 2 < x) {
        // Nothing is shown past this.
        index = index < MaxTextCharacters ? After(index) : text.size();
    }
    return index;
}

void TextField::Show() {
    if (!label) return;
    if (const auto [length, isCut] = Showing(); isCut) {
        label->SetText(text.substr(0, length).append(Ellipsis));
    } else {
        label->SetText(text);
    }
    if (!editing || !caretImage) return;

    // Read after the label's text is set, so that the caret is sized and placed by the new layout.
    const TextLayout& layout = label->Layout();
    const float middle = layout.Start().y + layout.EmSize() * Typeface::CapHeight / 2;
    caretImage->GetRect().SetSize(CaretSize * layout.EmSize());
    caretImage->GetRect().SetAnchoredPosition({PlaceOf(caret), middle});
    caretImage->color = label->color;
    // Restarts the blink, so that the caret is visible right after a change or a move.
    blinkStart = Time::RealNow();
}

} // namespace Velloran
