#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velloran {

/// Fills in a node: adds its components and children and gives them their settings.
using Builder = std::function<void(Node&)>;

/// A named recipe for a subtree. An unset one tests as false.
struct Template {
    std::string name;
    Builder build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Whether a search looks into inactive nodes.
enum class Search { ActiveOnly, All };

/// Whether a node that changes parent stays where it is in the world or keeps its local values.
enum class Keep { World, Local };

/// A place in the scene tree. It owns its components and its children.
class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    /// The physics layer, as an index into the game's list of layers.
    int Layer() const { return layer; }
    void SetLayer(std::string_view layerName);

    // ---- Life

    /// The node's own switch.
    bool IsActive() const { return active; }
    /// Switched on, with all its ancestors, and neither being built nor destroyed.
    bool IsActiveInTree() const { return activeInTree; }
    void SetActive(bool value);

    /// Runs the subtree's disable and destroy hooks at once; harmless a second time. The memory stays until the
    /// frame ends.
    void Destroy();
    /// Destroys the node after that much scaled time, active or not.
    void DestroyAfter(float seconds);
    /// Moves the node to the top level of the long-lived nodes, which survive scene changes.
    void KeepAcrossScenes();

    // ---- Tree

    Node& AddChild(std::string childName);
    /// The child is built whole while inactive, so its components are created with their settings in place.
    Node& AddChild(std::string childName, const Builder& build);
    /// Builds a child called "<name>(Clone)".
    Node& Instantiate(const Template& source);
    Node& Instantiate(const Template& source, Vec2 worldPosition);

    /// Null at the top level.
    Node* Parent() const;
    /// Makes the node the last child of `newParent`; null is the top level of the scene.
    void SetParent(Node* newParent, Keep keep);
    /// True for the node itself too.
    bool IsUnder(const Node& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Node& Child(int index) const { return *children[static_cast<std::size_t>(index)]; }
    /// A copy of the list, safe to walk while the tree changes.
    std::vector<Node*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Makes the node the last of its siblings, which a canvas draws over the others.
    void MoveToFront();

    /// A child by name, or a descendant by a path such as "Card/Title"; active or not.
    Node* FindChild(std::string_view path) const;
    /// The first descendant of that name, depth first; active or not.
    Node* FindDescendant(std::string_view descendantName) const;
    /// The first of this node and its descendants, depth first, that `matches`.
    Node* FindFirst(const std::function<bool(Node&)>& matches, Search search);

    // ---- Components

    /// On an active node the component is created and enabled before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component that is a `T`, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }

    /// On this node or its nearest ancestor that has one.
    template <class T>
    T* GetInParents() const {
        for (const Node* at = this; at; at = at->parent) {
            if (T* found = at->Get<T>()) return found;
        }
        return nullptr;
    }

    /// On this node or below it, depth first.
    template <class T>
    T* GetInTree(Search search = Search::ActiveOnly) {
        Node* found = FindFirst([](Node& at) { return at.Get<T>() != nullptr; }, search);
        return found ? found->Get<T>() : nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInTree(Search search = Search::ActiveOnly) {
        std::vector<T*> all;
        for (Component* component : ComponentsInTree(search)) {
            if (auto* found = dynamic_cast<T*>(component)) all.push_back(found);
        }
        return all;
    }

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& ComponentAt(int index) const { return *components[static_cast<std::size_t>(index)]; }

    // ---- Place. Angles are degrees, counter-clockwise, from 0 up to 360.

    Vec2 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec2 value);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    void Rotate(float degrees) { SetLocalRotation(localRotation + degrees); }
    Vec2 LocalScale() const { return localScale; }
    void SetLocalScale(Vec2 value);
    void SetLocalScale(float value) { SetLocalScale(Vec2{value, value}); }

    /// In the world; under a canvas, that is screen pixels.
    Vec2 Position() const { return WorldTransform().origin; }
    void SetPosition(Vec2 value);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec2 Scale() const;

    /// Among sprites of one sorting layer and order, the deeper is drawn first. Not inherited.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }

    const Transform& WorldTransform() const {
        if (worldStale) ComputeWorldTransform();
        return world;
    }
    Vec2 ToWorld(Vec2 localPoint) const { return WorldTransform().Apply(localPoint); }
    Vec2 ToLocal(Vec2 worldPoint) const { return WorldTransform().Unapply(worldPoint); }

private:
    friend class Stage;

    explicit Node(std::string initialName) : name(std::move(initialName)) {}

    Component& Adopt(std::unique_ptr<Component> component);
    std::vector<Component*> ComponentsInTree(Search search);
    std::unique_ptr<Node> Unlink();
    void Build(const Builder& build);
    /// Brings the subtree in line with its switches, calling the hooks of whatever changed.
    void RefreshActivity();
    void MarkActivity(std::vector<Component*>& changed);
    void MarkMoved();
    void ComputeWorldTransform() const;

    std::string name;
    std::string tag;
    int layer = 0;

    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;

    /// One of the stage's two unseen roots, whose children are the top level.
    bool isRoot = false;
    bool active = true;
    bool activeInTree = false;
    bool building = false;
    bool destroying = false;

    Vec2 localPosition{0, 0};
    float localRotation = 0;
    Vec2 localScale{1, 1};
    float depth = 0;
    mutable Transform world;
    mutable bool worldStale = true;
};

} // namespace Velloran
