#include "ephemeris/IBodyMath.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Tarq::Astronomy {

// Names a model by its dynamic type, demangled when possible and mangled otherwise.
std::string IBodyMath::ToString() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates the text with malloc, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace Tarq::Astronomy
