#pragma once
// One remembered result, keyed by the parameter alone (whatever the object). The remembered pair
// starts as (zero parameter, zero result), so CachedData with the zero parameter returns the
// remembered result without computing; owners that Invalidate use parameters that are never zero.
// Equality is the types' own == (Vector3D: its tolerance test). Main thread.
#include <functional>
#include <utility>

#include "math/ICacheData.h"

namespace Tarq::MathLib {

template <typename TObj, typename TParam, typename TResult>
class Cache : public ICacheData<TObj, TParam, TResult> {
public:
    using Func = std::function<TResult(const TObj&, const TParam&)>;

    explicit Cache(Func f) : func(std::move(f)) {}

    TResult CachedData(const TObj& obj, const TParam& param) override {
        if (param == eqParam) return result;
        // A throwing func leaves the new parameter with the old result.
        eqParam = param;
        result = func(obj, param);
        return result;
    }

    TResult Data(const TObj& obj, const TParam& param) override { return func(obj, param); }

    bool IsNew(const TObj& obj, const TParam& param) override {
        TResult v = func(obj, param);
        if (v == result) return false;
        result = std::move(v);
        return true;
    }

    // Forgets the parameter; the result stays.
    void Invalidate() { eqParam = TParam{}; }

private:
    TParam eqParam{};
    Func func;
    TResult result{};
};

}  // namespace Tarq::MathLib
