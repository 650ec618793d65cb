#pragma once
// The full (demangled) class name of a type, as "Tarq::Dispatcher".
#include <string>
#include <typeinfo>

namespace Tarq {

std::string DemangledName(const std::type_info& type);

template <typename T>
std::string FullClassName() {
    return DemangledName(typeid(T));
}

}  // namespace Tarq
