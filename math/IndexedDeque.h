#pragma once
// A double-ended queue whose elements keep their indices while both ends move: the element at
// position p from the front has index FirstIndex() + p. Reading outside the indices, or removing
// from an empty deque, throws std::out_of_range. Main thread.
#include <cstdint>
#include <deque>
#include <stdexcept>

namespace Tarq::MathLib {

template <typename T>
class IndexedDeque {
public:
    int32_t FirstIndex() const { return _firstIndex; }
    // Renumbers every element; none moves.
    void SetFirstIndex(int32_t value) { _firstIndex = value; }
    int32_t LastIndex() const { return _firstIndex + Count() - 1; }
    int32_t Count() const { return static_cast<int32_t>(_deque.size()); }

    const T& Item(int32_t index) const {
        int64_t p = static_cast<int64_t>(index) - _firstIndex;
        if (p < 0 || p >= static_cast<int64_t>(_deque.size())) throw std::out_of_range("IndexedDeque: index out of range");
        return _deque[static_cast<size_t>(p)];
    }
    const T& operator[](int32_t index) const { return Item(index); }
    const T& First() const {
        if (_deque.empty()) throw std::out_of_range("IndexedDeque: empty");
        return _deque.front();
    }
    const T& Last() const {
        if (_deque.empty()) throw std::out_of_range("IndexedDeque: empty");
        return _deque.back();
    }

    // On an empty deque the element gets FirstIndex itself.
    void AddFirst(T item) {
        if (_deque.empty()) {
            AddLast(std::move(item));
            return;
        }
        _deque.push_front(std::move(item));
        --_firstIndex;
    }
    void RemoveFirst() {
        if (_deque.empty()) throw std::out_of_range("IndexedDeque: empty");
        _deque.pop_front();
        ++_firstIndex;
    }
    void AddLast(T item) { _deque.push_back(std::move(item)); }
    void RemoveLast() {
        if (_deque.empty()) throw std::out_of_range("IndexedDeque: empty");
        _deque.pop_back();
    }
    void Clear() {
        _deque.clear();
        _firstIndex = 0;
    }

private:
    int32_t _firstIndex = 0;
    std::deque<T> _deque;
};

}  // namespace Tarq::MathLib
