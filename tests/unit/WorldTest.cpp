#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Color.h"

namespace {

using platform::Component;
using platform::Object;
using platform::Ref;

// Records every hook call into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void Awake() override { journal_.lines.push_back("awake " + id_); }
    void Start() override { journal_.lines.push_back("start " + id_); }
    void Update() override { journal_.lines.push_back("update " + id_); }
    void OnDestroy() override { journal_.lines.push_back("destroy " + id_); }
    void OnApplicationPause(bool paused) override {
        journal_.lines.push_back(std::string(paused ? "pause " : "resume ") + id_);
    }

private:
    Journal& journal_;
    std::string id_;
};

TEST(World, ScreenLifecycleAwakesAllBeforeAnyStartAndStartsBeforeFirstFrame) {
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    t.world.RegisterScreen("A", [&](platform::World& w) {
        Object& root = w.CreateObject("root");
        root.AddComponent<Recorder>(journal, "root");
        w.CreateObject("child", &root).AddComponent<Recorder>(journal, "child");
        w.CreateObject("second").AddComponent<Recorder>(journal, "second");
    });
    t.world.LoadScreen("A");
    t.world.Frame(1.0f / 60);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"awake root", "awake child", "awake second", "start root",
                                        "start child", "start second", "update root",
                                        "update child", "update second"}));
}

TEST(World, DestructionIsDeferredToTheEndOfTheFrame) {
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    Object* doomed = nullptr;
    t.world.RegisterScreen("A", [&](platform::World& w) {
        doomed = &w.CreateObject("doomed");
        doomed->AddComponent<Recorder>(journal, "doomed");
    });
    t.world.LoadScreen("A");
    t.world.Frame(1.0f / 60);
    Ref<Object> handle = doomed;
    Ref<Recorder> component = doomed->GetComponent<Recorder>();
    journal.lines.clear();

    t.world.Destroy(*doomed);
    EXPECT_TRUE(handle);                               // still there until the frame ends
    EXPECT_EQ(t.world.FindByName("doomed"), nullptr);  // but no query returns it
    EXPECT_EQ(t.world.FindObjectOfType<Recorder>(), nullptr);
    t.world.Frame(1.0f / 60);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"destroy doomed"}));
}

TEST(World, ScreenLoadKeepsOnlyKeptObjects) {
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    t.world.RegisterScreen("A", [&](platform::World& w) {
        w.CreateObject("plain").AddComponent<Recorder>(journal, "plain");
        Object& kept = w.CreateObject("kept");
        kept.AddComponent<Recorder>(journal, "kept");
        w.DontDestroyOnLoad(kept);
    });
    t.world.RegisterScreen("B", [&](platform::World& w) { w.CreateObject("fresh"); });
    t.world.LoadScreen("A");
    t.world.Frame(1.0f / 60);
    t.world.LoadScreen("B");
    EXPECT_EQ(t.world.screenName(), "A");  // the swap waits for the next frame
    t.world.Frame(1.0f / 60);
    EXPECT_EQ(t.world.screenName(), "B");
    EXPECT_EQ(t.world.FindByName("plain"), nullptr);
    EXPECT_NE(t.world.FindByName("kept"), nullptr);
    EXPECT_NE(t.world.FindByName("fresh"), nullptr);
}

TEST(World, FindsByTypeAndTagSkippingInactiveForTypes) {
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    t.world.RegisterScreen("A", [&](platform::World& w) {
        Object& a = w.CreateObject("a");
        a.SetTag("Lane");
        a.AddComponent<Recorder>(journal, "a");
        Object& b = w.CreateObject("b");
        b.SetTag("Lane");
        b.AddComponent<Recorder>(journal, "b");
        b.SetActive(false);
    });
    t.world.LoadScreen("A");
    t.world.Frame(1.0f / 60);
    EXPECT_EQ(t.world.FindObjectsWithTag("Lane").size(), 2u);
    EXPECT_EQ(t.world.FindWithTag("Lane")->name(), "a");
    EXPECT_EQ(t.world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(t.world.FindWithTag("Missing"), nullptr);
}

// An object's active state is kept between frames; a change to any ancestor must still reach
// it at once, within the frame that made it too.
TEST(World, AnAncestorsActiveChangeReachesItsDescendantsInTheSameFrame) {
    struct Toggler : Component {
        explicit Toggler(Object& target) : target(target) {}
        void Update() override { target.SetActive(!target.activeSelf()); }
        Object& target;
    };
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    Object& root = t.world.CreateObject("root");
    Object& middle = t.world.CreateObject("middle", &root);
    Object& leaf = t.world.CreateObject("leaf", &middle);
    EXPECT_TRUE(leaf.activeInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    // The toggler updates before the leaf: it hides the middle in one frame, shows it in the next.
    t.world.CreateObject("toggler").AddComponent<Toggler>(middle);
    leaf.AddComponent<Recorder>(journal, "leaf");
    journal.lines.clear();
    for (int frame = 0; frame < 4; ++frame) {
        t.world.Frame(1.0f / 60);
    }
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"start leaf", "update leaf", "update leaf"}));
}

// The frame loop leaves out components whose class keeps the empty Update; one that inherits
// its Update from a class between it and Component still gets it.
TEST(World, AnUpdateInheritedFromAnIntermediateClassStillRuns) {
    struct Plain : Component {};
    struct Inheriting : Recorder {
        using Recorder::Recorder;
    };
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    Object& object = t.world.CreateObject("object");
    object.AddComponent<Plain>();
    object.AddComponent<Inheriting>(journal, "inheriting");
    journal.lines.clear();
    t.world.Frame(1.0f / 60);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start inheriting", "update inheriting"}));
}

// Queries by type keep each class's answer: the second and later components of a class must
// get the same answer as dynamic_cast, at the right address wherever the asked part lies.
TEST(World, QueriesByTypeFindTheAskedPartOfEveryClass) {
    struct Tagged {
        virtual ~Tagged() = default;
        int tag = 7;
    };
    struct Plain : Component {};
    struct TaggedAfter : Component, Tagged {};
    struct TaggedBefore : Tagged, Component {};
    TestWorld t;
    std::vector<Component*> made;
    for (int round = 0; round < 2; ++round) {
        made.push_back(&t.world.CreateObject("plain").AddComponent<Plain>());
        made.push_back(&t.world.CreateObject("after").AddComponent<TaggedAfter>());
        made.push_back(&t.world.CreateObject("before").AddComponent<TaggedBefore>());
    }
    for (Component* component : made) {
        SCOPED_TRACE(component->object().name());
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(component->object().GetComponent<Tagged>(), dynamic_cast<Tagged*>(component));
            EXPECT_EQ(component->object().GetComponent<TaggedBefore>(),
                      dynamic_cast<TaggedBefore*>(component));
        }
    }
    EXPECT_EQ(t.world.FindObjectsOfType<Tagged>().size(), 4u);
    for (Tagged* tagged : t.world.FindObjectsOfType<Tagged>()) {
        EXPECT_EQ(tagged->tag, 7);
    }
}

TEST(World, SiblingOrderMovesToLastAndFirst) {
    TestWorld t;
    Object& parent = t.world.CreateObject("parent");
    Object& a = t.world.CreateObject("a", &parent);
    Object& b = t.world.CreateObject("b", &parent);
    Object& c = t.world.CreateObject("c", &parent);
    a.SetAsLastSibling();
    EXPECT_EQ(a.SiblingIndex(), 2);
    EXPECT_EQ(b.SiblingIndex(), 0);
    c.SetAsFirstSibling();
    EXPECT_EQ(c.SiblingIndex(), 0);
    EXPECT_EQ(b.SiblingIndex(), 1);
}

TEST(World, ApplicationPauseReachesEveryComponent) {
    Journal journal;  // outlives the world, whose end still calls the recorders
    TestWorld t;
    t.world.CreateObject("x").AddComponent<Recorder>(journal, "x");
    journal.lines.clear();
    t.world.PauseApplication(true);
    t.world.PauseApplication(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"pause x", "resume x"}));
}

TEST(World, TheDragThresholdIsTenPixelsAt160DpiScaledOnceByTheDensity) {
    for (const auto& [dpi, threshold] : {std::pair{160.f, 10.f}, {320.f, 20.f}, {480.f, 30.f}}) {
        auto device = std::make_unique<platform::HeadlessDevice>();
        device->dpi = dpi;
        platform::World world(std::make_unique<platform::MemoryPreferenceStore>(),
                              std::move(device), std::make_unique<platform::HeadlessAudio>());
        EXPECT_EQ(world.events().dragThreshold, threshold) << dpi << " dpi";
    }
}

TEST(World, TimeScaleZeroFreezesScaledTimeOnly) {
    platform::Time time;
    time.timeScale = 0;
    time.BeginFrame(1.0f / 60);
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_EQ(time.unscaledDeltaTime(), 1.0f / 60);
    time.timeScale = 1;
    time.BeginFrame(5.0f);
    EXPECT_EQ(time.deltaTime(), time.maximumDeltaTime);
}

TEST(Color, TextFormHasThreeDecimals) {
    EXPECT_EQ(platform::Color::FromBytes(255, 0, 0, 40).ToString(),
              "RGBA(1.000, 0.000, 0.000, 0.157)");
    EXPECT_EQ(platform::Color::FromBytes(49, 49, 49, 20).ToString(),
              "RGBA(0.192, 0.192, 0.192, 0.078)");
}

TEST(Random, PinnedSeedGivesPinnedSequence) {
    platform::Random random(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(random.Range(0, 5));
    }
    EXPECT_EQ(draws, (std::vector<int>{2, 2, 1, 4, 1, 0, 0, 4}));
}

TEST(Random, RangeStaysInsideHalfOpenBounds) {
    platform::Random random(7);
    for (int i = 0; i < 10000; ++i) {
        int value = random.Range(1, 16);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 16);
    }
    EXPECT_EQ(random.Range(3, 3), 3);
}

}  // namespace
