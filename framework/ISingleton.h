#pragma once
// Marker of classes that offer a public static Instance (the service registry takes it).
namespace Tarq {

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

}  // namespace Tarq
