#pragma once
// A minimal directed graph kept as two plain lists that owners fill directly. Vertex membership
// uses T's ==, the neighbour test T's three-way comparison (0 = the same vertex); the text form
// uses T's operator<<.
#include <compare>
#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Tarq::MathLib {

template <typename T>
class Graph {
public:
    using Arc = std::pair<T, T>;

    // In insertion order. An arc goes from its first member to its second; duplicates and
    // self-loops are allowed.
    std::vector<T> vertices;
    std::vector<Arc> arcs;

    Graph() = default;
    explicit Graph(size_t n) { vertices.reserve(n); }
    // The lists are taken over (moved in by callers that hand them on).
    explicit Graph(std::vector<T> vertices_) : vertices(std::move(vertices_)) {}
    Graph(std::vector<T> vertices_, std::vector<Arc> arcs_) : vertices(std::move(vertices_)), arcs(std::move(arcs_)) {}
    // Vertices from the arcs: first and second member of each arc in order, when not yet present.
    explicit Graph(std::vector<Arc> arcs_) : arcs(std::move(arcs_)) {
        for (const auto& [a, b] : arcs) {
            AddOnce(a);
            AddOnce(b);
        }
    }

    // directionTo > 0: successors; < 0: predecessors; 0: both, interleaved in arc order. Nothing is
    // de-duplicated.
    std::vector<T> Neighbour(const T& vertex, int directionTo) const {
        std::vector<T> result;
        for (const auto& [a, b] : arcs) {
            if (directionTo >= 0 && Same(a, vertex)) result.push_back(b);
            if (directionTo <= 0 && Same(b, vertex)) result.push_back(a);
        }
        return result;
    }

    std::string ToString() const {
        std::ostringstream out;
        out << "[Graph]\n" << "vertices:\n";
        for (const auto& v : vertices) out << v << "\n";
        out << "arcs:\n";
        for (const auto& [a, b] : arcs) out << a << " <-> " << b << "\n";
        return out.str();
    }

private:
    static bool Same(const T& a, const T& b) { return (a <=> b) == 0; }
    void AddOnce(const T& v) {
        for (const auto& existing : vertices)
            if (existing == v) return;
        vertices.push_back(v);
    }
};

}  // namespace Tarq::MathLib
