/*
 * Checks the life of nodes and components: the order of their hooks, scene changes, new parents
 * and events. The first tests hang a recording component on nodes, drive a test app frame by
 * frame, and compare the recorded string with the exact sequence expected. That record is static
 * and shared by all nodes, so it shows the order between nodes as well as within one, and has to
 * be emptied between tests. The component can also run an action inside a chosen hook, which is
 * how destruction and exceptions in mid-call are provoked. The later tests look at the stage, or
 * at a bare event, directly.
 */
#include <gtest/gtest.h>

#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

/// Writes each call that it gets to a shared diary, and can act in any of them.
class Probe : public Component {
public:
    static inline std::string diary;
    std::string actIn;
    std::function<void(Probe&)> action;

    static std::string TakeDiary() { return std::exchange(diary, ""); }

private:
    // The entry is written before the action runs, so hooks that the action sets off come after it
    // in the diary.
    void Note(const std::string& call) {
        diary += GetNode().Name() + "." + call + " ";
        if (call == actIn) action(*this);
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause() override { Note("pause"); }
    void OnAppResume() override { Note("resume"); }
    void OnAppQuit() override { Note("quit"); }
};

// The callback holds its captures by reference, so AddChild has to run it before returning. The
// fields must be set before the first hook, or an action meant for create would be missed.
Node& AddProbe(Node& parent, std::string name, std::string actIn = "", std::function<void(Probe&)> action = {}) {
    return parent.AddChild(std::move(name), [&](Node& node) {
        auto& probe = node.Add<Probe>();
        probe.actIn = actIn;
        probe.action = action;
    });
}

void DestroyOwnNode(Probe& probe) {
    probe.GetNode().Destroy();
}

class LifeCycle : public testing::Test {
    // The diary outlives a test, and one that only reads it, as the test of exceptions does,
    // leaves its entries behind.
    void SetUp() override { Probe::diary.clear(); }
};

TEST_F(LifeCycle, RunsInOrderFromLaunchToQuit) {
    TestApp app;
    const auto scene = [](Node& root) {
        AddProbe(root, "kept", "create", [](Probe& probe) { probe.GetNode().KeepAcrossScenes(); });
        AddProbe(root, "a");
    };
    app.game.scenes = {{"Only", scene}};
    // Attached before the first scene, because that scene's event is raised inside Launch.
    app.game.beforeFirstScene = {
        [&app] { Stage::SceneLoaded().Attach(app, [](const std::string& name) { Probe::diary += name + " "; }); }};
    app.game.afterFirstScene = {[] { Probe::diary += "after"; }};
    app.Launch();
    // Both nodes are created before either is enabled, and start waits for the first frame.
    EXPECT_EQ(Probe::TakeDiary(), "kept.create a.create kept.enable a.enable Only after");

    app.Step();
    EXPECT_EQ(Probe::TakeDiary(), "kept.start a.start kept.update a.update kept.late a.late ");

    app.Running().EnterBackground();
    app.Step();
    app.Running().EnterForeground();
    EXPECT_EQ(Probe::TakeDiary(), "a.pause kept.pause a.resume kept.resume ");

    app.Quit();
    // Both quit hooks run before the first disable; then one node is disabled and destroyed before
    // the other's turn.
    EXPECT_EQ(Probe::TakeDiary(), "a.quit kept.quit a.disable a.destroy kept.disable kept.destroy ");
}

// A desktop does not say when the machine sleeps or the game is stopped; a long gap between frames says it instead.
TEST_F(LifeCycle, ALongGapBetweenFramesIsATripToTheBackgroundAndBack) {
    TestApp app([](Node& root) { AddProbe(root, "a"); });
    app.Step();
    Probe::diary.clear();
    // As long as a slow load may take.
    app.StepBy(5);
    EXPECT_EQ(Probe::TakeDiary(), "a.update a.late ");
    app.StepBy(150);
    EXPECT_EQ(Probe::TakeDiary(), "a.pause a.resume a.update a.late ");

    // The time in the background is no sleep, though real time runs on through it, as on a phone.
    app.Running().EnterBackground();
    const double before = Time::RealNow();
    app.StepBy(150);
    app.Running().EnterForeground();
    app.Step();
    // One pause and one resume, both from the explicit calls: the 150 seconds stepped in the
    // background do not count as a second trip.
    EXPECT_EQ(Probe::TakeDiary(), "a.pause a.resume a.update a.late ");
    EXPECT_GT(Time::RealNow() - before, 150);
}

TEST_F(LifeCycle, AnInactiveNodeIsCreatedWhenFirstActiveAndStartsOnce) {
    // AddProbe returns the node of the probe, so Parent() is the outer node. It is switched off
    // while the scene is being built, before any hook has run.
    TestApp app([](Node& root) { AddProbe(root.AddChild("parent"), "a").Parent()->SetActive(false); });
    app.Step();
    EXPECT_EQ(Probe::TakeDiary(), "");

    Node& parent = *Stage::FindNode("parent", Search::All);
    parent.SetActive(true);
    app.Step();
    parent.SetActive(false);
    parent.SetActive(true);
    app.Step();
    EXPECT_EQ(Probe::TakeDiary(), "a.create a.enable a.start a.update a.late a.disable a.enable a.update a.late ");
}

TEST_F(LifeCycle, ANodeCanBeDestroyedFromAnyOfItsOwnHooks) {
    // Destroyed in create, the node was never enabled, so neither disable nor destroy follows.
    // Destroyed in update, it misses that frame's late update but gets both closing hooks.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"create", "a.create "},
        {"enable", "a.create a.enable a.disable a.destroy "},
        {"update", "a.create a.enable a.start a.update a.disable a.destroy "},
        {"disable", "a.create a.enable a.start a.update a.late a.disable a.destroy "},
    };
    for (const auto& [hook, expected] : cases) {
        TestApp app([](Node&) {});
        const Ref<Node> node = AddProbe(Stage::Root(), "a", hook, DestroyOwnNode);
        app.Step();
        // Only the disable case is still alive here and needs this push; for the others the Ref
        // already tests false.
        if (node) node->SetActive(false);
        app.Step();
        EXPECT_FALSE(node) << hook;
        EXPECT_EQ(Probe::TakeDiary(), expected) << hook;
    }
}

TEST_F(LifeCycle, AChildCanDestroyItsParentWhileBeingDestroyed) {
    TestApp app([](Node& root) {
        AddProbe(AddProbe(root, "parent"), "child", "disable", [](Probe&) { Stage::FindNode("parent")->Destroy(); });
    });
    Probe::diary.clear();
    Stage::FindNode("child")->Destroy();
    app.Step();
    // The parent's hooks run inside the child's unfinished destruction, and no hook runs twice
    // although the child is reached from two sides.
    EXPECT_EQ(Probe::TakeDiary(), "child.disable parent.disable parent.destroy child.destroy ");
    EXPECT_EQ(Stage::Root().ChildCount(), 0);
}

TEST_F(LifeCycle, AnExceptionInAHookIsLoggedAndTheGameGoesOn) {
    TestApp app([](Node& root) {
        AddProbe(root, "a", "update", [](Probe&) { Ref<Node>()->Destroy(); });
        AddProbe(root, "b");
    });
    app.Step();
    EXPECT_EQ(app.Logged("Exception on 'a': std::logic_error"), 1);
    EXPECT_TRUE(Probe::diary.ends_with("a.update b.update a.late b.late "));
}

class Manager : public SingleInstance<Manager> {
    void OnCreate() override { ClaimInstance(Lifetime::Run); }
};

TEST(Scenes, ChangeAtTheEndOfTheFrameAndKeepOnlyTheFirstManager) {
    TestApp app;
    // The manager hangs below a node that goes with the scene. Its claim has to take it out of
    // there, as it must survive while Local dies.
    const auto scene = [](Node& root) { root.AddChild("Local").AddChild("Manager").Add<Manager>(); };
    app.game.scenes = {{"One", scene}, {"Two", scene}};
    app.Launch();
    const Ref<Manager> first = Manager::Instance();
    const Ref<Node> local = Stage::FindNode("Local");
    std::string unloaded;
    Stage::SceneUnloaded().Attach(app, [&](const std::string& name) { unloaded = name; });

    app.Run(1);
    Stage::LoadScene("Two");
    // An unknown name is reported and leaves the pending change to Two in place.
    Stage::LoadScene("Nowhere");
    EXPECT_TRUE(local);
    app.Step();

    EXPECT_EQ(Stage::SceneName(), "Two");
    EXPECT_EQ(unloaded, "One");
    EXPECT_FALSE(local);
    EXPECT_EQ(Time::SinceSceneLoad(), 0);
    EXPECT_EQ(Stage::FindAll<Manager>(), std::vector{first.Get()});
    EXPECT_EQ(app.Problems(), "There is no scene 'Nowhere' to load.\n");
}

TEST(Nodes, KeepTheirPlaceOrTheirLocalValuesUnderANewParent) {
    TestApp app([](Node&) {});
    Node& parent = Stage::Root().AddChild("Parent");
    parent.SetLocalPosition({1, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale(2);
    Node& child = Stage::Root().Instantiate({"Dot", [](Node&) {}}, {1, 4});

    // The child is (0, 4) away from the parent. Turned back by 90 degrees that is (4, 0), and
    // halved for the scale of 2 it is (2, 0). A world rotation of 0 becomes -90, given as 270.
    child.SetParent(&parent, Keep::World);
    EXPECT_EQ(Stage::Root().FindChild("Parent/Dot(Clone)"), &child);
    EXPECT_LT(Distance(child.LocalPosition(), {2, 0}), 1e-5f);
    EXPECT_EQ(child.LocalRotation(), 270);
    EXPECT_EQ(child.Scale(), Vec2(1, 1));

    parent.SetLocalPosition({0, 0});
    EXPECT_LT(Distance(child.Position(), {0, 4}), 1e-5f);

    child.SetParent(nullptr, Keep::Local);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_LT(Distance(child.Position(), {2, 0}), 1e-5f);
}

TEST(Events, AllowChangesWhileBeingRaised) {
    Event<int> event;
    std::string calls;
    Object first;
    Object detached;
    auto destroyed = std::make_unique<Object>();
    event.Attach(first, [&](int) {
        calls += "first ";
        // A handler that detaches itself goes on using its captures, so Raise has to keep it alive
        // until it returns.
        event.Detach(first);
        event.Detach(detached);
        destroyed.reset();
        event.Attach(detached, [&](int value) { calls += "late" + std::to_string(value) + " "; });
    });
    event.Attach(detached, [&](int) { calls += "detached "; });
    event.Attach(*destroyed, [&](int) { calls += "destroyed "; });
    event.Bind(first, [&](int) { calls += "bound "; });

    event.Raise(1);
    event.Raise(2);
    event.Clear();
    event.Raise(3);
    // The three raises give "first bound", "bound late2" and "bound". A handler attached during a
    // raise waits for the next one, and what Bind added outlasts both Detach and Clear.
    EXPECT_EQ(calls, "first bound bound late2 bound ");
}

} // namespace
} // namespace Velloran
