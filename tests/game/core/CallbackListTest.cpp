#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialize/Instantiate.h"
#include "engine/testing/TestHarness.h"
#include "game/core/CallbackList.h"

namespace game {
namespace {

// Handlers that write "<name>.<method>" into a shared journal and can change the list they
// are called from.
struct Probe {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    CallbackList* list = nullptr;
    Probe* other = nullptr;

    void A() { journal->push_back(name + ".A"); }
    void B() { journal->push_back(name + ".B"); }
    void RemoveOther() {
        journal->push_back(name + ".RemoveOther");
        list->Remove(*other, &Probe::A);
    }
    void AddOther() {
        journal->push_back(name + ".AddOther");
        list->Add(*other, &Probe::A);
    }
};

class CallbackListTest : public ::testing::Test {
  protected:
    Probe Make(const std::string& name) { return Probe{name, &journal, &list, nullptr}; }
    std::vector<std::string> Run() {
        journal.clear();
        list.Invoke();
        return journal;
    }
    std::vector<std::string> journal;
    CallbackList list;
};

using Journal = std::vector<std::string>;

TEST_F(CallbackListTest, AddingAppendsAndRemovingTakesOutTheLastEqualRegistration) {
    Probe p = Make("p");
    Probe q = Make("q");
    list.Add(p, &Probe::A);
    list.Add(q, &Probe::A);
    list.Add(p, &Probe::B);
    list.Add(p, &Probe::A);  // twice registered, twice run
    EXPECT_EQ(Run(), (Journal{"p.A", "q.A", "p.B", "p.A"}));

    list.Remove(p, &Probe::A);  // the last p.A goes, the first stays
    EXPECT_EQ(Run(), (Journal{"p.A", "q.A", "p.B"}));

    // Equal means same object and same method: these match nothing.
    list.Remove(q, &Probe::B);
    Probe twin = Make("p");
    list.Remove(twin, &Probe::A);
    EXPECT_EQ(Run(), (Journal{"p.A", "q.A", "p.B"}));

    list.Remove(p, &Probe::A);
    list.Remove(p, &Probe::A);  // absent now: nothing happens
    EXPECT_EQ(Run(), (Journal{"q.A", "p.B"}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(CallbackListTest, AnInvocationRunsTheListAsItStoodWhenItBegan) {
    Probe first = Make("first");
    Probe victim = Make("victim");
    Probe late = Make("late");
    first.other = &victim;
    victim.other = &late;
    list.Add(first, &Probe::RemoveOther);
    list.Add(victim, &Probe::A);
    list.Add(victim, &Probe::AddOther);

    // The removed handler still runs this time; the added one waits for the next invocation.
    EXPECT_EQ(Run(), (Journal{"first.RemoveOther", "victim.A", "victim.AddOther"}));
    EXPECT_EQ(Run(), (Journal{"first.RemoveOther", "victim.AddOther", "late.A"}));
}

// A component handler.
class Ticker : public engine::Behaviour {
  public:
    int ticks = 0;
    void Tick() { ++ticks; }
};

TEST(CallbackListComponents, AHandlerOfADestroyedComponentIsSkipped) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({"objects": [{"name": "A"}, {"name": "B"}]})"));
    auto* a = h.scene().Find("A")->AddComponent<Ticker>();
    auto* b = h.scene().Find("B")->AddComponent<Ticker>();
    CallbackList list;
    list.Add(*a, &Ticker::Tick);
    list.Add(*b, &Ticker::Tick);
    engine::Destroy(h.scene().Find("A"));
    h.Step();
    list.Invoke();
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(list.Count(), 2u);  // still registered; it simply no longer runs
}

}  // namespace
}  // namespace game
