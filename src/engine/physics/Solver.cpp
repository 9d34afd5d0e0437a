#include "engine/physics/Solver.h"

#include <box2d/box2d.h>

namespace Velloran {
namespace {

/// Box2D's tolerances are fixed lengths, made for things larger than ours.
constexpr float LengthScale = 4;
/// Box2D lets shapes sink three slops into each other before it stops them; a skin on each takes most of that back.
constexpr float Skin = b2_linearSlop;
/// Box2D would slow a body that goes further than this in one go.
constexpr float MaxStride = 0.9f * b2_maxTranslation / LengthScale;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

b2Vec2 Scaled(Vec2 v) {
    return {v.x * LengthScale, v.y * LengthScale};
}

Vec2 Unscaled(b2Vec2 v) {
    return Vec2{v.x, v.y} / LengthScale;
}

template <class T>
const Piece& PieceOf(T& bodyOrFixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps our pointer as a number.
    return *reinterpret_cast<const Piece*>(bodyOrFixture.GetUserData().pointer);
}

Vec2 TravelOf(b2Body& body) {
    return Unscaled(body.GetPosition()) - PieceOf(body).shape.center;
}

void AddFixture(b2Body& body, const Piece& piece) {
    const Shape& shape = piece.shape;
    const b2Vec2 offset = Scaled(shape.center - PieceOf(body).shape.center);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (shape.IsCircle()) {
        circle.m_p = offset;
        circle.m_radius = shape.radius * LengthScale + Skin;
        fixture.shape = &circle;
    } else {
        const b2Vec2 half = b2Max(Scaled(shape.halfSize), {b2_linearSlop, b2_linearSlop});
        box.SetAsBox(half.x, half.y, offset, std::atan2(shape.axis.y, shape.axis.x));
        box.m_radius = Skin;
        fixture.shape = &box;
    }
    fixture.friction = 0;
    fixture.restitution = 1;
    // Otherwise a shot that grazes a wall would slide along it.
    fixture.restitutionThreshold = 0;
    fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&piece);
    body.CreateFixture(&fixture);
}

} // namespace

class Solver::Simulation : private b2ContactListener {
public:
    Simulation() {
        world.SetContactListener(this);
        world.SetAllowSleeping(false);
    }

    void Step(std::span<Piece> flying, std::span<const Piece* const> obstacles, float seconds,
              std::vector<Touch>& touches) {
        heard = &touches;
        float longestTravel = 0;
        for (const Piece& piece : flying) {
            AddFlying(piece);
            longestTravel = std::max(longestTravel, Length(piece.travel));
        }
        for (const Piece* piece : obstacles) {
            AddFixture(AddBody(*piece, piece->body ? b2_kinematicBody : b2_staticBody), *piece);
        }

        const int strides = FloorToInt(longestTravel / MaxStride) + 1;
        for (int i = 0; i < strides; ++i) {
            world.Step(seconds / static_cast<float>(strides), VelocityIterations, PositionIterations);
        }

        for (Piece& piece : flying) {
            b2Body& body = *FindBody(piece);
            piece.travel = TravelOf(body);
            piece.velocity = Unscaled(body.GetLinearVelocity());
        }
        while (b2Body* body = world.GetBodyList()) world.DestroyBody(body);
    }

private:
    b2Body& AddBody(const Piece& piece, b2BodyType type) {
        b2BodyDef body;
        body.type = type;
        body.position = Scaled(piece.shape.center);
        body.linearVelocity = Scaled(piece.velocity);
        body.fixedRotation = true;
        body.userData.pointer = reinterpret_cast<std::uintptr_t>(&piece);
        return *world.CreateBody(&body);
    }

    b2Body* FindBody(const Piece& piece) {
        b2Body* body = world.GetBodyList();
        while (body && PieceOf(*body).body != piece.body) body = body->GetNext();
        return body;
    }

    void AddFlying(const Piece& piece) {
        b2Body* body = FindBody(piece);
        if (!body) body = &AddBody(piece, b2_dynamicBody);
        AddFixture(*body, piece);
        const b2MassData unitMass{.mass = 1, .center = {0, 0}, .I = 0};
        body->SetMassData(&unitMass);
    }

    // Box2D has wound both bodies back to the moment of impact when it calls this.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* first = contact->GetFixtureA();
        b2Fixture* second = contact->GetFixtureB();
        if (first->GetBody()->GetType() != b2_dynamicBody) std::swap(first, second);
        heard->push_back(
            {&PieceOf(*first), &PieceOf(*second), TravelOf(*first->GetBody()), TravelOf(*second->GetBody())});
    }

    // A circle that is on its way out of another, like one made inside it, leaves undisturbed.
    void PreSolve(b2Contact* contact, const b2Manifold* /*before*/) override {
        if (contact->GetManifold()->type != b2Manifold::e_circles) return;
        const b2Body& a = *contact->GetFixtureA()->GetBody();
        const b2Body& b = *contact->GetFixtureB()->GetBody();
        const b2Manifold& manifold = *contact->GetManifold();
        const b2Vec2 apart = b.GetWorldPoint(manifold.points[0].localPoint) - a.GetWorldPoint(manifold.localPoint);
        const bool concentric = apart.Length() < b2_linearSlop;
        if (concentric || b2Dot(apart, b.GetLinearVelocity() - a.GetLinearVelocity()) > 0) contact->SetEnabled(false);
    }

    /// Gravity is in the pieces' velocities already.
    b2World world{{0, 0}};
    std::vector<Touch>* heard = nullptr;
};

Solver::Solver() : simulation(std::make_unique<Simulation>()) {}

Solver::~Solver() = default;

void Solver::Step(std::span<Piece> flying, std::span<const Piece* const> obstacles, float seconds,
                  std::vector<Touch>& touches) {
    simulation->Step(flying, obstacles, seconds, touches);
}

} // namespace Velloran
