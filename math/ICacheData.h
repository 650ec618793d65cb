#pragma once
// A memo around a computation func(obj, param).
namespace Tarq::MathLib {

template <typename TObj, typename TParam, typename TResult>
class ICacheData {
public:
    virtual ~ICacheData() = default;
    // The remembered result when param is the remembered parameter, else a new one.
    virtual TResult CachedData(const TObj& obj, const TParam& param) = 0;
    // func(obj, param), remembering nothing.
    virtual TResult Data(const TObj& obj, const TParam& param) = 0;
    // Computes anew; true when the result differs from the remembered one (which it replaces).
    virtual bool IsNew(const TObj& obj, const TParam& param) = 0;
};

}  // namespace Tarq::MathLib
