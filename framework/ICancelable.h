/*
 * Interface for work that can be cancelled and asked whether it was.
 */
#pragma once
namespace Tarq {

class ICancelable {
public:
    virtual ~ICancelable() = default;
    virtual bool IsCanceled() const = 0;
    virtual void Cancel() = 0;
};

}  // namespace Tarq
