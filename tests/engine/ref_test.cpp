// Reference counting, the autorelease pool and the retaining containers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Records its own destruction in a shared list.
class Tracked : public Ref {
public:
    Tracked(std::vector<std::string>* out, std::string name) : out_(out), name_(std::move(name)) {}
    ~Tracked() override { out_->push_back(name_); }

private:
    std::vector<std::string>* out_;
    std::string name_;
};

// Autoreleases a new object from its destructor (a drain must take it too).
class Chained : public Ref {
public:
    Chained(std::vector<std::string>* out, int depth) : out_(out), depth_(depth) {}
    ~Chained() override {
        out_->push_back("chain" + std::to_string(depth_));
        // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): a test double; a failed allocation ends the test
        if (depth_ > 0) (new Chained(out_, depth_ - 1))->autorelease();
    }

private:
    std::vector<std::string>* out_;
    int depth_;
};

class Failing : public Node {
public:
    bool init() override { return false; }
};

}  // namespace

using RefTest = EngineTest;

TEST_F(RefTest, PoolReleasesAtTheEndOfTheFrameUnlessRetained) {
    std::vector<std::string> gone;
    auto* kept = new Tracked(&gone, "kept");
    kept->autorelease();
    kept->retain();
    (new Tracked(&gone, "dropped"))->autorelease();
    EXPECT_EQ(rt().pool().size(), 2u);
    EXPECT_TRUE(gone.empty());

    frames(1);
    EXPECT_EQ(gone, std::vector<std::string>{"dropped"});
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(rt().pool().size(), 0u);

    kept->release();
    EXPECT_EQ(gone, (std::vector<std::string>{"dropped", "kept"}));
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingGoInTheSameDrain) {
    std::vector<std::string> gone;
    (new Chained(&gone, 2))->autorelease();
    rt().pool().drain();
    EXPECT_EQ(gone, (std::vector<std::string>{"chain2", "chain1", "chain0"}));
    EXPECT_EQ(rt().pool().size(), 0u);
}

TEST_F(RefTest, CreateGivesAnAutoreleasedObjectOrNull) {
    Node* n = Node::create();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getReferenceCount(), 1u);
    EXPECT_TRUE(rt().pool().contains(n));
    EXPECT_EQ(createAndInit<Failing>(), nullptr);
    EXPECT_EQ(rt().pool().size(), 1u);  // the failed one was deleted, not pooled
}

TEST_F(RefTest, RefListKeepsRemovedNodesAlive) {
    std::vector<std::string> gone;
    Node* parent = Node::create();
    parent->retain();
    RefList<Tracked> list;
    {
        auto* t = new Tracked(&gone, "ball");
        t->autorelease();
        list.pushBack(t);
        list.pushBack(t);
    }
    Node* child = Node::create();
    parent->addChild(child);
    RefList<Node> nodes;
    nodes.pushBack(child);
    frames(1);
    child->removeFromParent();
    EXPECT_EQ(child->getReferenceCount(), 1u);  // only the list holds it now
    EXPECT_EQ(child->getParent(), nullptr);

    EXPECT_TRUE(gone.empty());
    list.eraseObject(list.front());  // the first of two entries
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    EXPECT_EQ(gone, std::vector<std::string>{"ball"});
    parent->release();
}

TEST_F(RefTest, RefListCopiesRetainAndIndexesAreChecked) {
    std::vector<std::string> gone;
    auto* t = new Tracked(&gone, "t");
    RefList<Tracked> a;
    a.pushBack(t);
    t->release();  // the list's count is the only one left
    {
        RefList<Tracked> b = a;
        EXPECT_EQ(t->getReferenceCount(), 2u);
        a.clear();
        EXPECT_TRUE(gone.empty());
        EXPECT_EQ(b.at(5), nullptr);
        EXPECT_EQ(b.getIndex(t), 0);
        b.erase(3);  // out of range: nothing happens
        EXPECT_EQ(b.size(), 1u);
    }
    EXPECT_EQ(gone, std::vector<std::string>{"t"});
}

TEST_F(RefTest, RefPtrHoldsAndLetsGo) {
    std::vector<std::string> gone;
    auto* t = new Tracked(&gone, "p");
    {
        RefPtr<Tracked> p(t);
        t->release();
        RefPtr<Tracked> q = p;
        RefPtr<Tracked> r = std::move(q);
        EXPECT_FALSE(q);  // NOLINT(bugprone-use-after-move): a moved-from RefPtr is empty
        EXPECT_EQ(t->getReferenceCount(), 2u);
        p = r;  // self-same object: stays alive
        EXPECT_EQ(t->getReferenceCount(), 2u);
    }
    EXPECT_EQ(gone, std::vector<std::string>{"p"});
}
