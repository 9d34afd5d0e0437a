#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/Label.h"
#include "engine/ui/PointerHandler.h"

namespace Velloran {

class Image;

/// One line of plain text that the player taps to edit. It takes only as much typing as fits the width of its label:
/// typing stops at the first letter that does not fit, and stays stopped until something is erased. It needs a graphic
/// that takes hits, on its node or below.
class TextField final : public Control {
public:
    /// After Return, Escape or a press elsewhere, and when the field is disabled while being edited.
    Event<const std::string&> EditEnded;

    /// `textLabel` shows the text, and keeps its look but for tags and wrapping.
    explicit TextField(Label& textLabel);

    const std::string& Text() const { return text; }
    /// Raises nothing. A text too wide for the field, or of more than one line, is kept whole but shown cut short,
    /// with an ellipsis. Editing begins on what shows, and the cut stands from the first letter typed or erased.
    void SetText(std::string_view value);

private:
    void OnPointerClick(const PointerEvent& event) override;
    void OnDeselect() override;
    void OnDisable() override { EndEditing(); }
    void OnUpdate() override;

    void BeginEditing();
    void EndEditing();
    void SetEditing(bool value);

    void ReadKeyboard();
    void HandleKey(Key key);
    void Insert(std::string_view typed);
    void Erase(std::size_t from, std::size_t to);
    std::size_t Before(std::size_t index) const;
    std::size_t After(std::size_t index) const;

    float WidthOf(std::string_view piece, float size);
    /// How many bytes from the start show in the field, and whether that is short of the whole text.
    std::pair<std::size_t, bool> Showing();
    /// From the label's left edge to the gap before that byte.
    float PlaceOf(std::size_t index);
    std::size_t IndexNearest(Vec2 screenPoint);
    /// Shows the text and the caret as they now are.
    void Show();

    Ref<Label> label;
    Ref<Image> caretImage;
    std::string text;
    /// The whole text while an edit that began on it cut short has changed nothing: looking is not editing.
    std::optional<std::string> uncut;
    /// The byte that the caret stands before.
    std::size_t caret = 0;
    bool editing = false;
    /// A letter was refused for want of room since the last erasure.
    bool isFull = false;
    double blinkStart = 0;
    int lastReadFrame = 0;
    TextLayout ruler;
};

} // namespace Velloran
