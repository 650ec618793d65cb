/*
 * Checks how a graph derives its vertices from arcs, the order and repetition of neighbours, and
 * the text form. A type whose == and <=> disagree then shows which of the two each operation
 * relies on.
 */
#include "math/Graph.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Tarq::MathLib {
namespace {

using S = std::string;

// The third arc repeats both A and C, so it adds no vertex.
Graph<S> Abc() { return Graph<S>(std::vector<Graph<S>::Arc>{{"A", "B"}, {"B", "C"}, {"A", "C"}}); }

TEST(GraphTest, VerticesFromArcsInFirstSeenOrder) {
    EXPECT_EQ(Abc().vertices, (std::vector<S>{"A", "B", "C"}));
}

TEST(GraphTest, NeighboursByDirection) {
    Graph<S> g = Abc();
    EXPECT_EQ(g.Neighbour("A", 1), (std::vector<S>{"B", "C"}));
    // Results follow the order of the arcs, not of the vertices: B->C was listed before A->C.
    EXPECT_EQ(g.Neighbour("C", -1), (std::vector<S>{"B", "A"}));
    EXPECT_EQ(g.Neighbour("B", 0), (std::vector<S>{"A", "C"}));
    EXPECT_TRUE(g.Neighbour("Z", 0).empty());
    g.arcs.push_back({"A", "A"});
    auto both = g.Neighbour("A", 0);
    // The self-loop passes both the successor and the predecessor test, so it yields A twice, next
    // to B and C.
    EXPECT_EQ(std::count(both.begin(), both.end(), "A"), 2);
}

TEST(GraphTest, TextForm) {
    EXPECT_EQ(Graph<S>().ToString(), "[Graph]\nvertices:\narcs:\n");
    // Y appears only in an arc: with both lists given, the vertices are taken as they are and not
    // completed.
    Graph<S> g(std::vector<S>{"X"}, std::vector<Graph<S>::Arc>{{"X", "Y"}});
    EXPECT_EQ(g.ToString(), "[Graph]\nvertices:\nX\narcs:\nX <-> Y\n");
}

// Equal by id, compared by name: the two notions disagree on purpose.
struct Star {
    int id;
    std::string name;
    friend bool operator==(const Star& a, const Star& b) { return a.id == b.id; }
    friend std::strong_ordering operator<=>(const Star& a, const Star& b) { return a.name <=> b.name; }
    friend std::ostream& operator<<(std::ostream& out, const Star& s) { return out << s.name; }
};

TEST(GraphTest, MembershipUsesEqualityAndNeighboursUseTheComparison) {
    Star a{1, "Vega"}, sameId{1, "Deneb"}, b{2, "Altair"}, sameName{3, "Vega"};
    Graph<Star> g(std::vector<Graph<Star>::Arc>{{a, b}, {sameId, b}});
    ASSERT_EQ(g.vertices.size(), 2u);  // sameId counts as a
    auto n = g.Neighbour(sameName, 1);  // matches a by name only
    // The second arc starts at Deneb, which does not compare equal to Vega, so it adds no
    // neighbour even though its id made it the same vertex as a.
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].name, "Altair");
}

}  // namespace
}  // namespace Tarq::MathLib
