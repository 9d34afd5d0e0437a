/*
 * Keeps a tree in which parents own their children, and works out whether each node is active from
 * its own flags and its parent's state. Switching, building, reparenting and destroying change
 * those flags or links and then call RefreshActivity, which marks the whole subtree before it runs
 * any component code. Destroy condemns a subtree, runs its closing hooks and hands the unlinked
 * node to the stage.
 */
#include "engine/core/Node.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"

namespace Velloran {

Node::~Node() = default;

void Node::SetLayer(std::string_view layerName) {
    if (const auto index = Stage::FindLayer(layerName)) {
        layer = *index;
    } else {
        Log::Error("There is no layer '{}' to put '{}' on.", layerName, name);
    }
}

void Node::SetActive(bool value) {
    if (active == value) return;
    active = value;
    RefreshActivity();
}

void Node::RefreshActivity() {
    std::vector<Component*> changed;
    MarkActivity(changed);
    // Create runs on all the changed components before Refresh runs on the first, so the order of
    // components does not decide which of them have been through Create by then.
    for (Component* component : changed) component->Create();
    for (Component* component : changed) component->Refresh();
}

void Node::MarkActivity(std::vector<Component*>& changed) {
    const bool shouldBeActive = active && !building && !destroying && (isRoot || (parent && parent->activeInTree));
    // A child's state rests on its parent's, so when this node's state stays the same the walk can
    // stop here. Switching off a node under an inactive parent, for instance, changes nothing.
    if (shouldBeActive == activeInTree) return;
    activeInTree = shouldBeActive;
    for (const auto& component : components) {
        if (!activeInTree) component->StopRoutines();
        changed.push_back(component.get());
    }
    for (const auto& child : children) child->MarkActivity(changed);
}

void Node::Destroy() {
    if (destroying) return;
    std::vector<Node*> doomed;
    const auto condemn = [&doomed](Node& node) {
        // Returning false makes FindFirst visit the whole subtree. A node whose own Destroy is
        // already under way is left out, as that call ends it.
        if (!std::exchange(node.destroying, true)) doomed.push_back(&node);
        return false;
    };
    FindFirst(condemn, Search::All);
    RefreshActivity();

    std::vector<Component*> ending;
    for (Node* node : doomed) {
        for (const auto& component : node->components) ending.push_back(component.get());
    }
    // When a disable hook is what destroys the node, its neighbours have not had theirs yet.
    for (Component* component : ending) component->Refresh();
    for (Component* component : ending) {
        if (component->state == Component::State::Created) component->Call(&Component::OnDestroy);
    }

    // Lives end after the OnDestroy calls, so those hooks run before this loop ends any node or
    // component of the subtree. Unlinking comes last, while the parent is still needed to find the
    // node.
    for (Node* node : doomed) {
        for (const auto& component : node->components) component->EndLife();
        node->EndLife();
    }
    Stage::Get().Bury(Unlink());
}

void Node::DestroyAfter(float seconds) {
    Scheduler::Get().DestroyLater(*this, seconds);
}

void Node::KeepAcrossScenes() {
    SetParent(&Stage::LongLivedRoot(), Keep::World);
}

Node& Node::AddChild(std::string childName) {
    Node& child = *children.emplace_back(new Node(std::move(childName)));
    child.parent = this;
    // A new node has no components to notify, so the state is simply copied. Under a parent that
    // is being built it is inactive.
    child.activeInTree = activeInTree;
    return child;
}

Node& Node::AddChild(std::string childName, const Builder& build) {
    Node& child = AddChild(std::move(childName));
    child.Build(build);
    return child;
}

// The node is held inactive while the builder runs, so what it adds becomes active together at the
// end. In nested builds the inner node stays inactive until the outermost build is done.
void Node::Build(const Builder& build) {
    building = true;
    activeInTree = false;
    build(*this);
    building = false;
    RefreshActivity();
}

Node& Node::Instantiate(const Template& source) {
    return AddChild(source.name + "(Clone)", source.build);
}

Node& Node::Instantiate(const Template& source, Vec2 worldPosition) {
    // The position is set as part of the build, so the copy is already in place when its
    // components become active.
    const auto buildInPlace = [&](Node& copy) {
        source.build(copy);
        copy.SetPosition(worldPosition);
    };
    return Instantiate({source.name, buildInPlace});
}

Node* Node::Parent() const {
    return parent && !parent->isRoot ? parent : nullptr;
}

void Node::SetParent(Node* newParent, Keep keep) {
    if (!newParent) newParent = &Stage::Root();
    if (destroying) return;
    // IsUnder counts a node as under itself, so this refuses both the node itself and its
    // descendants, which would close a loop.
    if (newParent->destroying || newParent->IsUnder(*this)) {
        throw std::logic_error("'" + name + "' cannot be put under '" + newParent->name + "'");
    }
    // Read before the move, because world values depend on the old parent.
    const Vec2 position = Position();
    const float rotation = Rotation();
    const Vec2 scale = Scale();

    newParent->children.push_back(Unlink());
    parent = newParent;
    MarkMoved();
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5. If either axis
        // of the parent is zero there is no such scale, and the local one is kept.
        if (const Vec2 outer = parent->Scale(); outer.x != 0 && outer.y != 0) SetLocalScale(scale / outer);
    }
    // Counted afresh at each step, since a hook may change the list of components.
    for (int i = 0; i < ComponentCount(); ++i) ComponentAt(i).Call(&Component::OnParentChanged, keep);
    RefreshActivity();
}

// Needs a parent. The caller takes over ownership, and must store the node or let it be deleted.
std::unique_ptr<Node> Node::Unlink() {
    auto& siblings = parent->children;
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    parent = nullptr;
    return self;
}

bool Node::IsUnder(const Node& ancestor) const {
    return this == &ancestor || (parent && parent->IsUnder(ancestor));
}

// A copy, so that a caller can move or destroy children while looping over it.
std::vector<Node*> Node::Children() const {
    std::vector<Node*> copy;
    copy.reserve(children.size());
    for (const auto& child : children) copy.push_back(child.get());
    return copy;
}

int Node::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    // From the back, so that taking many children away, last first, costs no more than their number.
    const auto isThis = [this](const auto& sibling) { return sibling.get() == this; };
    // The distance to rend is the index plus one: the last of three siblings is 3 away and gives
    // 2.
    return static_cast<int>(siblings.rend() - std::ranges::find_if(siblings.rbegin(), siblings.rend(), isThis)) - 1;
}

void Node::SetSiblingIndex(int index) {
    Node* owner = parent;
    if (!owner) return;
    std::unique_ptr<Node> self = Unlink();
    parent = owner;
    // The count no longer includes this node: with three siblings, two remain and the highest
    // index is 2, the end of the list.
    owner->children.insert(owner->children.begin() + std::clamp(index, 0, owner->ChildCount()), std::move(self));
}

void Node::MoveToFront() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Node* Node::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    for (const auto& child : children) {
        // The first child with a matching name decides: for "a/b" a second child called "a" is not
        // tried, even if the first has no "b".
        if (child->name != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

Node* Node::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (child->name == descendantName) return child.get();
        if (Node* found = child->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

Node* Node::FindFirst(const std::function<bool(Node&)>& matches, Search search) {
    // Skips the whole subtree, which loses nothing, as no node under an inactive one is active.
    if (search == Search::ActiveOnly && !activeInTree) return nullptr;
    if (matches(*this)) return this;
    for (const auto& child : children) {
        if (Node* found = child->FindFirst(matches, search)) return found;
    }
    return nullptr;
}

Component& Node::Adopt(std::unique_ptr<Component> component) {
    Component& added = *components.emplace_back(std::move(component));
    // The owner is set before OnAttach and Create, so both can already reach the node.
    added.node = this;
    added.OnAttach();
    added.Create();
    added.Refresh();
    return added;
}

std::vector<Component*> Node::ComponentsInTree(Search search) {
    std::vector<Component*> all;
    const auto collect = [&all](Node& node) {
        for (const auto& component : node.components) all.push_back(component.get());
        return false;
    };
    FindFirst(collect, search);
    return all;
}

} // namespace Velloran
