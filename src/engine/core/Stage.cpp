/*
 * Runs the scene and the long-lived nodes as two trees under hidden roots, and calls component
 * hooks phase by phase. LoadScene only records a request; ApplySceneChange later destroys the old
 * scene and builds the new one. Destroyed nodes wait in the graveyard, and the phase lists keep
 * plain pointers to their components, until FreeDestroyed clears both. It must therefore not be
 * called from inside a hook or a phase loop.
 */
#include "engine/core/Stage.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Velloran {
namespace {

std::optional<int> IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto place = std::ranges::find(names, name);
    if (place == names.end()) return std::nullopt;
    return static_cast<int>(place - names.begin());
}

} // namespace

Stage::Stage(GameDefinition definition) : game(std::move(definition)) {}

Stage::~Stage() = default;

std::unique_ptr<Node> Stage::MakeRoot() {
    std::unique_ptr<Node> root(new Node(""));
    root->isRoot = true;
    // A root has no parent to take this from, and its children count as active only under active
    // ancestors.
    root->activeInTree = true;
    return root;
}

void Stage::LoadScene(std::string_view name) {
    Stage& stage = Get();
    const auto scene = std::ranges::find(stage.game.scenes, name, &Template::name);
    if (scene == stage.game.scenes.end()) {
        Log::Error("There is no scene '{}' to load.", name);
        return;
    }
    // This points into `game.scenes`, so that list must not change while a request is pending.
    stage.requestedScene = &*scene;
}

Node* Stage::FindFirst(const std::function<bool(Node&)>& matches, Search search) {
    // Node::FindFirst tests its starting node too, so the roots are filtered out here.
    const auto isWanted = [&matches](Node& node) { return !node.isRoot && matches(node); };
    Node* found = Root().FindFirst(isWanted, search);
    return found ? found : LongLivedRoot().FindFirst(isWanted, search);
}

Node* Stage::FindNode(std::string_view name, Search search) {
    return FindFirst([name](Node& node) { return node.Name() == name; }, search);
}

Node* Stage::FindTagged(std::string_view tag) {
    return FindFirst([tag](Node& node) { return node.Tag() == tag; }, Search::ActiveOnly);
}

std::optional<int> Stage::FindLayer(std::string_view name) {
    return IndexOf(Get().game.layers, name);
}

std::optional<int> Stage::FindSortingLayer(std::string_view name) {
    return IndexOf(Get().game.sortingLayers, name);
}

void Stage::Open(std::string_view firstScene) {
    for (const auto& hook : game.beforeFirstScene) hook();
    LoadScene(firstScene);
    // Applied at once, without waiting for a frame to end, so that the second set of hooks follows
    // the build.
    ApplySceneChange();
    for (const auto& hook : game.afterFirstScene) hook();
}

void Stage::Enlist(Component& component) {
    // A component joins all phases at first; FreeDestroyed later drops it from those marked in its
    // `skippedPhases`.
    for (auto& members : phases) members.push_back(&component);
}

// These two loops count, because the hooks that they call may add to the list.
void Stage::StartNewComponents() {
    // The size is read anew each time, so what an OnStart queues is started in this same call.
    for (std::size_t next = 0; next < starting.size();) {
        Component* component = starting[next++].Get();
        // One that is not live leaves the queue unstarted, and one queued twice is started once.
        if (!component || !component->live || component->started) continue;
        component->started = true;
        component->Call(&Component::OnStart);
    }
    starting.clear();
}

void Stage::RunPhase(Phase phase) {
    static constexpr std::array Hooks{&Component::OnPhysicsStep, &Component::OnUpdate, &Component::OnAnimate,
                                      &Component::OnLateUpdate};
    const auto index = static_cast<std::size_t>(phase);
    const auto& members = phases[index];
    // An animation must show its first pose in the frame that begins it, started or not.
    const bool needsStart = phase != Phase::Animate;
    // The size is taken once, so components added by these hooks first take part in the next run
    // of the phase.
    for (std::size_t i = 0, count = members.size(); i < count; ++i) {
        Component& component = *members[i];
        if (component.live && (component.started || !needsStart)) component.Call(Hooks[index]);
    }
}

void Stage::ApplySceneChange() {
    // Cleared before any hook runs, so a LoadScene made during the change is kept for the next
    // call.
    const Template* scene = std::exchange(requestedScene, nullptr);
    if (!scene) return;
    if (!sceneName.empty()) {
        DestroyChildren(*sceneRoot);
        Announce(sceneUnloaded);
        // Whatever the handlers made belongs to the old scene.
        DestroyChildren(*sceneRoot);
    }
    sceneName = scene->name;
    Time::Get().MarkSceneLoad();
    sceneRoot->Build(scene->build);
    Announce(sceneLoaded);
}

void Stage::Announce(Event<const std::string&>& event) {
    // An exception from a handler is logged here, so the scene change still goes through.
    try {
        event.Raise(sceneName);
    } catch (...) {
        Log::Error("Exception in a notification about scene '{}': {}", sceneName, Log::DescribeCurrentException());
    }
}

void Stage::FreeDestroyed() {
    for (std::size_t phase = 0; phase < phases.size(); ++phase) {
        // This reads the components themselves, so it must come before the graveyard is cleared,
        // which frees them.
        std::erase_if(phases[phase], [phase](const Component* component) {
            return component->skippedPhases[phase] || !component->IsAlive();
        });
    }
    graveyard.clear();
}

void Stage::NotifyAll(void (Component::*hook)()) {
    for (Component* component : FindAll<Component>()) {
        // FindAll gave a copy of the list, and an earlier hook may have switched this component
        // off since.
        if (component->live) component->Call(hook);
    }
}

// Takes the first child afresh each time, so nodes that a destroy hook adds to the root go too.
void Stage::DestroyChildren(Node& root) {
    while (root.ChildCount() > 0) root.Child(0).Destroy();
}

void Stage::Close() {
    NotifyAll(&Component::OnAppQuit);
    DestroyChildren(*sceneRoot);
    DestroyChildren(*longLivedRoot);
}

} // namespace Velloran
