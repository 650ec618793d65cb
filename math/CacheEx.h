#pragma once
// One remembered result per object, all for the same parameter; a new parameter value forgets
// them all. TObj must be usable as an unordered_map key (pointers compare by identity).
// Main thread.
#include <functional>
#include <unordered_map>
#include <utility>

namespace Tarq::MathLib {

template <typename TObj, typename TParam, typename TResult>
class CacheEx {
public:
    using Func = std::function<TResult(const TObj&, const TParam&)>;

    explicit CacheEx(Func f) : func(std::move(f)) {}

    TResult CachedData(const TObj& obj, const TParam& param) {
        if (!(param == eqParam)) {
            eqParam = param;
            results.clear();
        }
        if (auto it = results.find(obj); it != results.end()) return it->second;
        TResult v = func(obj, param);
        results.emplace(obj, v);
        return v;
    }

    TResult Data(const TObj& obj, const TParam& param) { return func(obj, param); }

    // Compares with the result stored for obj and stores a different one; the parameter is
    // neither compared nor changed.
    bool IsNew(const TObj& obj, const TParam& param) {
        TResult v = func(obj, param);
        auto it = results.find(obj);
        if (it != results.end() && it->second == v) return false;
        results.insert_or_assign(obj, std::move(v));
        return true;
    }

    // Forgets every result; the parameter stays.
    void Invalidate() { results.clear(); }

private:
    TParam eqParam{};
    Func func;
    std::unordered_map<TObj, TResult> results;
};

}  // namespace Tarq::MathLib
