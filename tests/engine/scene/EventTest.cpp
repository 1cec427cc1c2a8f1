/*
 * Raises one event twice to pin down who is called and in what order. Listeners log id * 100 +
 * value into one shared vector, so a single comparison shows both.
 */
#include "SceneTestSupport.h"

#include "engine/core/Event.h"

using namespace scenetest;

namespace {
struct Listener : engine::Component {
    std::vector<int>* log = nullptr;
    int id = 0;
    void OnValue(int v) { log->push_back(id * 100 + v); }
};
}  // namespace

TEST_F(SceneTest, EventCallsInOrderOverASnapshotAndSkipsDestroyedSubscribers)
{
    engine::Event<int> event;
    std::vector<int> log;
    auto* a = runtime->CreateObject("A").AddComponent<Listener>();
    auto* b = runtime->CreateObject("B").AddComponent<Listener>();
    a->log = b->log = &log;
    a->id = 1;
    b->id = 2;
    event.Subscribe(a, &Listener::OnValue);
    event.Subscribe(b, &Listener::OnValue);
    engine::Event<int>::Token late = 0;
    event.Subscribe([&](int v) {
        log.push_back(v);
        late = event.Subscribe([&](int w) { log.push_back(1000 + w); });  // joins the next raise only
    });

    event.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{101, 201, 1}));

    log.clear();
    // Must come before the second raise, in which the lambda overwrites the token held in late.
    event.Unsubscribe(late);
    event.Unsubscribe(a, &Listener::OnValue);
    runtime->Destroy(b->Owner());
    Frames(1);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{2}));
    // The two left are the lambda and the subscriber it added during this raise.
    EXPECT_EQ(event.SubscriberCount(), 2);  // the destroyed one was dropped
}
