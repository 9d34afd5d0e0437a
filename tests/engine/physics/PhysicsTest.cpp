/*
 * Checks how circles and boxes fall, fly, bounce, report meetings and answer queries, by running a
 * small app and comparing the outcome with numbers worked out by hand. The fixture launches an app
 * with an empty scene, the tests hang balls and boxes under the stage's root, and frames of a
 * chosen length drive the physics steps. A ball starts kinematic and weightless; Fire lets it go,
 * and Freeze holds it again, also from within a contact handler. Its Feeler gathers the names of
 * what it met, which the tests compare after the frames have run. The nodes belong to the tree and
 * outlive these helpers, so tests that work in rounds destroy them before the next one.
 */
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/Near.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

using Names = std::vector<std::string>;

constexpr float Radius = 0.25f;

/// Notes what its node meets, a trigger's name in brackets, and where the node was then.
class Feeler : public Component {
public:
    Names met;
    Vec2 metAt{0, 0};
    std::function<void(Collider&)> react;

private:
    void OnContact(Collider& other) override { Note(other, other.GetNode().Name()); }
    void OnTrigger(Collider& other) override { Note(other, "(" + other.GetNode().Name() + ")"); }

    void Note(Collider& other, std::string name) {
        met.push_back(std::move(name));
        // Noted before react runs, since a handler may move, switch off or destroy this node.
        metAt = GetNode().Position();
        if (react) react(other);
    }
};

// Holds references only, so a const Ball can still be fired, and one that goes out of scope leaves
// its node in the scene.
struct Ball {
    // Must stay the first member: the initialisers below add their components through it, in the
    // order of declaration.
    Node& node;
    CircleCollider& collider = node.Add<CircleCollider>();
    Body& body = node.Add<Body>(BodyType::Kinematic);
    Feeler& feeler = node.Add<Feeler>();

    Ball(std::string name, Vec2 at) : node(Stage::Root().AddChild(std::move(name))) {
        node.SetPosition(at);
        collider.radius = Radius;
        body.gravityScale = 0;
    }

    void Fire(Vec2 velocity) const {
        body.SetType(BodyType::Dynamic);
        body.SetVelocity(velocity);
    }

    void Freeze() const {
        body.SetVelocity({0, 0});
        body.SetType(BodyType::Kinematic);
    }
};

BoxCollider& Box(std::string name, Vec2 at, Vec2 size) {
    Node& node = Stage::Root().AddChild(std::move(name));
    node.SetPosition(at);
    // The collider keeps its own dimensions of 1 by 1, so the node's scale is the size of the box.
    node.SetLocalScale(size);
    return node.Add<BoxCollider>();
}

class Physics : public testing::Test {
protected:
    TestApp app;

    Physics() {
        app.game.layers = {"Default", "Wall"};
        app.game.scenes = {{"Test", [](Node&) {}}};
        app.Launch();
    }

    void TearDown() override { EXPECT_EQ(app.Problems(), ""); }

    /// A frame for each step. The nodes are then shown where the last step began.
    void Steps(int count) {
        // Velocities show the effect of the last step, but drawn positions lag one step behind.
        // With steps of 0.02 s, Steps(11) therefore shows a flight of 10 steps, or 0.2 s.
        for (int i = 0; i < count; ++i) app.StepBy(PhysicsWorld::StepTime);
    }
};

TEST_F(Physics, AForceLaunchesABodyThatWasJustLetGo) {
    Node& launcher = Stage::Root().AddChild("Launcher");
    const Ball shot("Shot", {0, 0});
    shot.node.SetParent(&launcher, Keep::Local);
    launcher.SetPosition({1, -4});
    // Pushes on a kinematic body must not be saved up for its release; either of these would show
    // in the velocity checked below.
    shot.body.AddForce({900, 0});
    shot.body.AddImpulse({9, 0});
    Steps(2);

    shot.node.SetParent(nullptr, Keep::World);
    shot.Fire({0, 0});
    shot.collider.radius *= 0.85f;
    shot.body.AddForce({300, 400});
    app.StepBy(0.001);
    Steps(11);
    // The force acts for a single step: {300, 400} * 0.02 s gives {6, 8}. The smaller radius makes
    // no difference, as mass does not follow size.
    EXPECT_TRUE(Near(shot.body.Velocity(), {6, 8}));
    // Ten steps of 0.02 s are shown, plus the 0.001 s by which the odd frame runs ahead of the
    // steps.
    EXPECT_TRUE(Near(shot.node.Position(), Vec2{1, -4} + Vec2{6, 8} * 0.201f));
}

TEST_F(Physics, BodiesFallAndSpinUnlessFrozen) {
    const Ball falling("Falling", {0, 0});
    const Ball frozen("Frozen", {5, 0});
    frozen.body.freezePosition = frozen.body.freezeRotation = true;
    for (const Ball* ball : {&falling, &frozen}) {
        ball->Fire({0, 0});
        ball->body.gravityScale = 1.5f;
        ball->body.angularVelocity = 90;
        ball->body.AddImpulse({0, -5});
    }
    Steps(50);
    EXPECT_TRUE(Near(falling.body.Velocity(), {0, -5 - 1.5f * 9.81f}));
    EXPECT_NEAR(falling.node.Rotation(), 90, 0.01);
    EXPECT_TRUE(Near(frozen.node.Position(), {5, 0}, 0));
    EXPECT_EQ(frozen.node.Rotation(), 0);
}

TEST_F(Physics, FlightIsDrawnEvenlyPausesAndCanBeMoved) {
    const Ball shot("Shot", {0, 0});
    shot.Fire({6, 0});
    app.Step(3);
    for (int frame = 0; frame < 12; ++frame) {
        const Vec2 before = shot.node.Position();
        app.Step();
        // A frame of 1/60 s is shorter than a step, so some frames run no step at all. Only
        // blending between steps moves the ball by 6 / 60 = 0.1 each time.
        EXPECT_TRUE(Near(shot.node.Position() - before, {0.1f, 0}));
    }
    shot.node.SetPosition({0, 7});
    Time::SetScale(0);
    app.Step(5);
    EXPECT_TRUE(Near(shot.node.Position(), {0, 7}, 0));
    Time::SetScale(1);
    app.Run(1);
    // The picture may lag by up to one step, which is 6 * 0.02 = 0.12 at this speed.
    EXPECT_TRUE(Near(shot.node.Position(), {6, 7}, 0.13f));
}

TEST_F(Physics, WallsAreMirrorsAtEveryAngleAndSpeed) {
    // Moved and rescaled after it was made; its face ends up at x = 1.
    BoxCollider& wall = Box("Wall", {9, 9}, {1, 1});
    // Lets a step see the wall in its first place, so that the changes below have to reach a
    // collider already in use.
    Steps(1);
    wall.offset = {0.5f, 0};
    wall.GetNode().SetPosition({1, 0});
    wall.GetNode().SetLocalScale({0.02f, 400});
    EXPECT_NEAR(wall.Bounds().min.x, 1, 1e-5);

    // The last shot covers about 1.7 along x in one step, far more than the wall's thickness of
    // 0.02, and must still not pass through.
    for (const auto& [degrees, speed] : {std::pair{1.f, 10.f}, {5, 10}, {40, 10}, {80, 10}, {90, 0.5f}, {60, 100}}) {
        SCOPED_TRACE(degrees);
        const Ball shot("Shot", {0.45f, 0});
        const Vec2 velocity = Rotated({0, speed}, -degrees);
        shot.Fire(velocity);
        Steps(101);
        const Vec2 unfolded = Vec2{0.45f, 0} + velocity * 2.0f;
        EXPECT_TRUE(Near(shot.body.Velocity(), {-velocity.x, velocity.y}));
        // The centre turns back at x = 1 - Radius = 0.75, so the straight path is mirrored there.
        // At 90 degrees and speed 0.5 it would end at 1.45, and the mirror makes that 1.5 - 1.45 =
        // 0.05.
        EXPECT_TRUE(Near(shot.node.Position(), {2 * (1 - Radius) - unfolded.x, unfolded.y}, 0.008f));
        EXPECT_EQ(shot.feeler.met, Names{"Wall"});
        shot.node.Destroy();
    }
}

TEST_F(Physics, AShotStoppedByItsHandlerStaysWhereItTouched) {
    const Ball target("Target", {0.3f, 3});
    // The rebound would reach this within the same step.
    Box("Wall", {-0.76f, 0}, {1, 20});
    // A step covers 0.2, so these starts make the touch fall at different moments within a step.
    for (float start = 0; start < 0.2f; start += 0.03f) {
        const Ball shot("Shot", {0, start});
        shot.feeler.react = [&shot](Collider&) { shot.Freeze(); };
        shot.Fire({0, 10});
        app.Run(0.5);
        // The centres are 0.5 apart at the touch and 0.3 apart in x, which leaves 0.4 in y: 3 -
        // 0.4 = 2.6.
        EXPECT_TRUE(Near(shot.feeler.metAt, {0, 2.6f}, 0.004f));
        EXPECT_TRUE(Near(shot.node.Position(), shot.feeler.metAt, 0));
        EXPECT_EQ(shot.feeler.met, Names{"Target"});
        // The target outlives the rounds, so its list is emptied as it is read.
        EXPECT_EQ(std::exchange(target.feeler.met, {}), Names{"Shot"});
        shot.node.Destroy();
    }
}

TEST_F(Physics, ATriggerReportsEachMeetingOnceAndStopsNothing) {
    const Ball pulsing("Pulsing", {0, -0.3f});
    const Ball drop("Drop", {0, 0});
    Box("Ground", {0, -5}, {10, 0.01f});
    drop.collider.isTrigger = true;
    drop.Fire({0, 0});
    for (int frame = 0; frame < 30; ++frame) {
        pulsing.node.SetLocalScale(frame % 2 == 0 ? 1.2f : 0.9f);
        app.Step();
    }
    drop.feeler.react = [&drop](Collider&) { drop.Freeze(); };
    drop.Fire({0, -90});
    app.Run(0.5);
    // Neither of these two is a trigger. It is enough that one side is, here the drop, for both to
    // get OnTrigger.
    EXPECT_EQ(drop.feeler.met, (Names{"(Pulsing)", "(Ground)"}));
    EXPECT_EQ(pulsing.feeler.met, Names{"(Drop)"});
    EXPECT_TRUE(Near(drop.node.Position(), {0, -4.995f + Radius}));

    Box("Gate", {3, 2}, {1, 0.1f}).isTrigger = true;
    const Ball shot("Shot", {3, 0});
    shot.Fire({0, 10});
    Steps(21);
    EXPECT_EQ(shot.feeler.met, Names{"(Gate)"});
    EXPECT_TRUE(Near(shot.node.Position(), {3, 4}));
}

TEST_F(Physics, ACircleThatSwellsIntoAPassingShotIsMetOnce) {
    const Ball swelling("Swelling", {0.6f, 0});
    const Ball shot("Shot", {0, 0});
    shot.Fire({0, 1});
    Steps(2);
    // Either size overlaps the shot all this while.
    for (int frame = 0; frame < 20; ++frame) {
        // Scale 2 gives radii of 0.5 + 0.25 = 0.75. The shot climbs to about 0.37 meanwhile, which
        // puts the centres at most 0.71 apart.
        swelling.node.SetLocalScale(frame % 2 == 0 ? 2.2f : 2);
        app.Step();
    }
    EXPECT_EQ(shot.feeler.met, Names{"Swelling"});
}

TEST_F(Physics, ABodyMadeInsideAnotherLeavesAsAimed) {
    const Ball loaded("Loaded", {1, -3});
    for (const float degrees : {-55.f, -20.f, 0.f, 20.f, 55.f}) {
        // Both centres coincide at the start, so there is no direction between them that could
        // steer the shot.
        const Ball firework("Firework", {1, -3});
        const Vec2 velocity = Rotated({0, 7}, degrees);
        firework.Fire(velocity);
        Steps(11);
        EXPECT_TRUE(Near(firework.node.Position(), Vec2{1, -3} + velocity * 0.2f)) << degrees;
        firework.node.Destroy();
    }
}

TEST_F(Physics, TwoShotsTradeVelocitiesWhateverTheirSize) {
    const Ball small("Small", {-2, 0});
    const Ball large("Large", {2, 0});
    large.node.SetLocalScale(3);
    small.Fire({6, 0});
    large.Fire({-2, 0});
    app.Run(1);
    // Equal masses that meet head-on swap velocities, so this fails if the larger ball weighs
    // more.
    EXPECT_TRUE(Near(small.body.Velocity(), {-2, 0}));
    EXPECT_TRUE(Near(large.body.Velocity(), {6, 0}));
    EXPECT_EQ(small.feeler.met, Names{"Large"});
}

TEST_F(Physics, AHandlerMayTakeAwayWhatTheStepHasYetToReport) {
    using Change = void (*)(const Ball& shot, const Ball& other);
    const Change changes[] = {
        [](const Ball& shot, const Ball&) { shot.node.Destroy(); },
        [](const Ball& shot, const Ball&) { shot.node.SetActive(false); },
        [](const Ball& shot, const Ball&) { shot.collider.SetEnabled(false); },
        [](const Ball& shot, const Ball&) { shot.body.SetType(BodyType::Kinematic); },
        [](const Ball& shot, const Ball&) {
            shot.node.SetPosition({50, 0});
        },
        [](const Ball&, const Ball& other) { other.node.Destroy(); },
        [](const Ball&, const Ball& other) { other.collider.SetEnabled(false); },
    };
    for (const Change change : changes) {
        const Ball left("Left", {-0.3f, 1});
        const Ball right("Right", {0.3f, 1});
        const Ball shot("Shot", {0, 0});
        int contacts = 0;
        shot.feeler.react = [&](Collider& met) {
            ++contacts;
            // The shot touches both balls at the same moment, at y = 0.6. Which one is reported
            // first is left open, so the change is applied to whichever is still to come.
            change(shot, &met == &left.collider ? right : left);
        };
        shot.Fire({0, 10});
        app.StepBy(0.3);
        app.Step(5);
        EXPECT_EQ(contacts, 1);
        for (Node* node : Stage::Root().Children()) node->Destroy();
    }
}

TEST_F(Physics, QueriesSeeTheSceneAsItIsNow) {
    BoxCollider& wall = Box("Wall", {0, 6}, {4, 2});
    wall.GetNode().SetLayer("Wall");
    const Ball ball("Ball", {9, 9});
    const Ball off("Off", {0, 1});
    Steps(1);
    off.collider.SetEnabled(false);
    ball.collider.isTrigger = true;
    ball.node.SetPosition({0.6f, 3});
    // The larger scale counts, without its sign: the radius becomes 0.25 * 3 = 0.75.
    ball.node.SetLocalScale({1, -3});

    std::vector<CastHit> hits;
    PhysicsWorld::CircleCast({0, 0}, Radius, {0, 2}, 20, hits);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_EQ(hits[0].collider, &ball.collider);
    // The radii add up to 1 and the centres are 0.6 apart in x, so they touch 0.8 below the ball,
    // at 3 - 0.8. The direction's length of 2 does not stretch the distances.
    EXPECT_TRUE(Near(hits[0].center, {0, 2.2f}, 1e-5f));
    EXPECT_TRUE(Near(hits[0].normal, {-0.6f, -0.8f}, 1e-5f));
    EXPECT_NEAR(hits[1].distance, 4.75, 1e-5);

    const LayerMask walls = LayerMask::Of({"Wall", "Nowhere"});
    const auto firstHit = [&](Vec2 from, Vec2 direction, float distance) {
        // Replaces what hits held before, so a miss leaves it empty. The check of the normal
        // further down reads the hits of the latest call.
        PhysicsWorld::CircleCast(from, Radius, direction, distance, hits, walls);
        return hits.empty() ? -1 : hits[0].distance;
    };
    // The corner is at {2, 5}. With 0.15 between them in x and a radius of 0.25, the circle stops
    // 0.2 below it.
    EXPECT_NEAR(firstHit({2.15f, 0}, {0, 1}, 20), 4.8, 1e-5) << "a corner";
    EXPECT_NEAR(firstHit({5, 6}, {-1, 0}, 20), 2.75, 1e-5) << "a side";
    EXPECT_EQ(firstHit({0, 5.5f}, {0, 1}, 20), 0) << "from inside";
    EXPECT_EQ(firstHit({0, 0}, {0, 1}, 4.7f), -1) << "too short";
    EXPECT_EQ(firstHit({0, 4.7f}, {0, -1}, 20), -1) << "away";
    wall.GetNode().SetRotation(90);
    // Turned, the wall reaches from y = 4 to 8, and 4 - 0.25 = 3.75.
    EXPECT_NEAR(firstHit({0, 0}, {0, 1}, 20), 3.75, 1e-5) << "turned";
    EXPECT_TRUE(Near(hits.at(0).normal, {0, -1}));

    std::vector<Collider*> found;
    PhysicsWorld::OverlapCircle({0.6f, 3.9f}, 0.2f, found);
    EXPECT_EQ(found, (std::vector<Collider*>{&wall, &ball.collider}));
    PhysicsWorld::OverlapPoint({0.6f, 3.7f}, found);
    EXPECT_EQ(found, std::vector<Collider*>{&ball.collider});
    PhysicsWorld::OverlapPoint({0.6f, 3.7f}, found, walls);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(LayerMask::Of({"Nowhere"}).IsEmpty());
}

TEST_F(Physics, AbsurdNumbersHarmNothingElse) {
    const float values[] = {0, 0, 1e-30f, 1e-4f, 0.3f, -1, 1, 3000, 1e30f, INFINITY, NAN};
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1);
    const auto any = [&] { return values[random() % std::size(values)]; };
    for (int round = 0; round < 60; ++round) {
        for (int i = 0; i < 12; ++i) {
            const Ball ball("Ball", {any(), 0});
            ball.node.SetLocalScale(any());
            ball.collider.isTrigger = i % 4 == 0;
            ball.Fire({any(), any()});
            ball.body.AddForce({any(), 0});
            ball.body.angularVelocity = any();
            Node& box = Box("Box", {0, any()}, {any(), any()}).GetNode();
            if (i % 3 == 0) box.Add<Body>().gravityScale = any();
        }
        Steps(3);
        for (Node* node : Stage::Root().Children()) node->Destroy();
    }

    Box("Ground", {0, -1}, {10, 1});
    std::vector<Ball> heap;
    for (int i = 0; i < 2100; ++i) {
        // The specks span 0.00021 in x and are 0.0005 wide, so each one overlaps all the others.
        // When the vector grows, the copied Balls refer to the same components and add no new
        // ones.
        const Ball& ball = heap.emplace_back("Speck", Vec2{i * 1e-7f, 0});
        ball.node.SetLocalScale(1e-3f);
        ball.collider.isTrigger = i % 3 == 0;
        if (i % 3 != 2) ball.Fire({0, -20});
    }
    Steps(3);
    // Speck 2097 is a trigger that was fired, as 2097 % 3 is 0. It starts 0.5 above the ground and
    // falls 0.4 a step, so three steps suffice, and the crowd must not crowd out this report.
    EXPECT_EQ(heap[2097].feeler.met.back(), "(Ground)");
}

} // namespace
} // namespace Velloran
