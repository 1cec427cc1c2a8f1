// The broad phase asks the contact filter before it lists a pair: a crowd that does not
// touch itself, with loose bodies thrown into it, steps exactly as with the library's own
// listing of every pair, bit for bit, with the same contacts in the same order.

#include "engine/physics2d/Box2DPairFilter.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fixtures in group 1 (a crowd) touch everything but each other.
class CrowdFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        return !(a->GetFilterData().groupIndex == 1 && b->GetFilterData().groupIndex == 1);
    }
};

struct Outcome {
    std::vector<float> state;  // every body's position, angle and velocities, in order
    std::vector<int> contacts;  // the touching contacts' body indices, in the world's order
};

// A ground, a dense crowd walking right on it and loose balls thrown into the crowd.
Outcome StepCrowd(bool filteredFirst)
{
    engine::box2d::SetPairsFilteredFirst(filteredFirst);
    CrowdFilter filter;
    b2World world(b2Vec2(0, -9.81f));
    world.SetContactFilter(&filter);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-40, 0), b2Vec2(40, 0));
    ground->CreateFixture(&edge, 0);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < 240; ++i) {
        const bool walker = i % 8 != 0;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-6.0f + 0.05f * static_cast<float>(i), walker ? 0.9f : 3.0f + static_cast<float>(i % 5));
        def.fixedRotation = walker;
        def.gravityScale = walker ? 0.0f : 1.0f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.45f);
        b2CircleShape foot;
        foot.m_radius = 0.25f;
        foot.m_p.Set(0, -0.45f);
        for (b2Shape* shape : {static_cast<b2Shape*>(&box), static_cast<b2Shape*>(&foot)}) {
            b2FixtureDef fixture;
            fixture.shape = shape;
            fixture.density = 1;
            fixture.filter.groupIndex = walker ? 1 : 0;
            body->CreateFixture(&fixture);
        }
        bodies.push_back(body);
    }
    for (int step = 0; step < 200; ++step) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (i % 8 != 0) bodies[i]->SetLinearVelocity(b2Vec2(1.0f + 0.01f * static_cast<float>(i % 7), 0));
        }
        world.Step(1.0f / 60.0f, 8, 3);
    }
    Outcome outcome;
    for (b2Body* body : bodies) {
        const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
        outcome.state.insert(outcome.state.end(), {p.x, p.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()});
    }
    auto indexOf = [&](b2Body* body) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i] == body) return static_cast<int>(i);
        }
        return -1;
    };
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        outcome.contacts.push_back(indexOf(c->GetFixtureA()->GetBody()));
        outcome.contacts.push_back(indexOf(c->GetFixtureB()->GetBody()));
    }
    world.SetContactFilter(nullptr);
    engine::box2d::SetPairsFilteredFirst(true);
    return outcome;
}

TEST(PairFilter, StepsExactlyAsTheLibraryAlone)
{
    const Outcome library = StepCrowd(false);
    const Outcome filtered = StepCrowd(true);
    ASSERT_EQ(library.state.size(), filtered.state.size());
    EXPECT_EQ(std::memcmp(library.state.data(), filtered.state.data(), library.state.size() * sizeof(float)), 0)
        << "the bodies moved differently";
    EXPECT_EQ(library.contacts, filtered.contacts);
    EXPECT_GT(filtered.contacts.size(), 40u) << "the balls and the crowd should touch the ground and each other";
}

}  // namespace
