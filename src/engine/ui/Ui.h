#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Service.h"
#include "engine/ui/PointerHandler.h"

namespace Velloran {

class Canvas;
class DrawList;

/// Draws the canvases and brings the pointer to their elements. The mouse and the finger are one pointer: while either
/// is pressing, the other is ignored.
class Ui : public Service<Ui> {
public:
    /// How far a press moves, in canvas units, before it is a drag.
    static constexpr float DragThreshold = 20;

    /// The node of the selected control, or null.
    static Node* Selected();
    /// Null selects nothing.
    static void Select(Control* control);

    /// Every element that takes hits at that screen point, top first.
    static std::vector<Node*> HitsAt(Vec2 point);
    /// The node whose handlers would get a press on `element`, or null.
    static Node* HandlerNodeOf(Node& element);
    /// In the frame of a left press: whether that landed on an element, whatever has happened to either since.
    /// In any other: whether the pointer is over one.
    static bool IsPointerOver();

    // ---- For the app

    /// Fits the canvases to a screen that has changed size.
    void FollowScreen();
    void DeliverInput();
    void Draw(DrawList& list);
    /// Ends the presses in progress without a click.
    void CancelPresses();

private:
    friend class Canvas;
    friend class UiRect;

    using Handlers = std::vector<Ref<PointerHandler>>;
    using Hook = void (PointerHandler::*)(const PointerEvent&);

    struct Press {
        bool held = false;
        Vec2 origin{0, 0};
        Ref<Node> node;
        Handlers handlers;
        Ref<PointerHandler> dragger;
        bool dragging = false;
    };

    struct Surroundings;

    template <class Action>
    static void Guarded(const Component& component, const Action& action) {
        try {
            action();
        } catch (...) {
            component.LogCurrentException();
        }
    }

    // ---- The tree

    void Enlist(Canvas& canvas);
    /// The live root canvases, bottom first.
    const std::vector<Canvas*>& Layers();
    static void DrawTree(DrawList& list, const Node& node, Surroundings around);
    /// Hands `found` the elements at `point`, top first, until it returns true; says whether it did.
    template <class Found>
    static bool FindHits(Node& node, Vec2 point, bool maskedOut, const Found& found);
    template <class Found>
    void FindHits(Vec2 point, const Found& found);
    Node* TopHit(Vec2 point);

    // ---- The pointer

    static PointerHandler* DraggerOf(Node* element);
    Press& PressOf(PointerButton button) { return presses[static_cast<std::size_t>(button)]; }
    void Send(const Ref<PointerHandler>& handler, Hook hook, PointerButton button = PointerButton::Left) const;
    void Handle(const InputEvent& event);
    void CancelDroppedPresses();
    /// Sends the exits and enters that the pointer's place calls for, and gives the element under it.
    Node* RefreshHover();
    void Hover(Node* element);
    void BeginPress(PointerButton button);
    void ContinueDrag();
    void EndPress(PointerButton button, Node* element);
    void Scroll(float notches);

    std::vector<Ref<Canvas>> canvases;
    std::vector<Canvas*> layers;
    Int2 fittedScreen{0, 0};

    PointerDevice device = PointerDevice::Mouse;
    /// None before the first event and after a finger has lifted.
    bool pointerPresent = false;
    Vec2 position{0, 0};
    bool overElement = false;
    std::optional<bool> pressedOnElement;
    Handlers hovered;
    std::array<Press, static_cast<std::size_t>(PointerButton::Count)> presses;
    Ref<Control> selected;
};

} // namespace Velloran
