// engine/FunctionRef.h — a callable passed down a hot loop without a copy.
//
// Progress callbacks and per-worker jobs are called many times and kept by no
// one, so they are taken as a reference to whatever callable the caller has:
// no allocation, no copy, one indirect call.
#pragma once

#include <type_traits>
#include <utility>

// A non-owning reference to a callable, cheap to pass and to call; the
// callable must outlive it, so it is for parameters, not for keeping.
template <class Signature> class TFunctionRef;
template <class R, class... Args> class TFunctionRef<R(Args...)>
{
public:
    TFunctionRef() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TFunctionRef>)
        TFunctionRef(F&& f) // NOLINT: converts like a function pointer
        : FObject(const_cast<void*>(static_cast<const void*>(&f))),
          FCall([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(
                  std::forward<Args>(args)...);
          })
    {
    }
    explicit operator bool() const { return FCall != nullptr; }
    R operator()(Args... args) const { return FCall(FObject, std::forward<Args>(args)...); }

private:
    void* FObject = nullptr;
    R (*FCall)(void*, Args...) = nullptr;
};
