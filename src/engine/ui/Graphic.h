#pragma once

#include "engine/ui/UiRect.h"

namespace Velloran {

class DrawList;

/// Something that a canvas draws, before the node's children. It adds a `UiRect` to a node that has none.
class Graphic : public Component {
public:
    Color color = Colors::White;
    /// Whether the pointer stops at its rectangle, however transparent it is.
    bool takesHits = true;
    /// Whether the masks around it clip it.
    bool maskable = true;

    UiRect& GetRect() const { return *rect; }
    /// The colour's own alpha.
    void SetAlpha(float alpha) { color.a = alpha; }

    /// A second opacity, multiplied with the colour's. Setting it ends a cross-fade.
    float DrawnAlpha() const { return drawnAlpha; }
    void SetDrawnAlpha(float alpha) { drawnAlpha = fadeTarget = alpha; }
    /// Takes the drawn alpha from where it is to `target`, evenly, on scaled time.
    void CrossFadeAlpha(float target, float seconds);

protected:
    /// `toScreen` takes the node's own space to pixels. `tint` is the colour, with the drawn alpha and that of every
    /// group around it multiplied in.
    virtual void Draw(DrawList& list, const Transform& toScreen, Color tint) = 0;

private:
    friend class Ui;

    void OnAttach() final;
    void OnAnimate() final;

    UiRect* rect = nullptr;
    float drawnAlpha = 1;
    float fadeTarget = 1;
    float fadeSpeed = 0;
};

} // namespace Velloran
