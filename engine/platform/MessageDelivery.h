#pragma once
// Messages from platform plugins to a scene object by name and method name (how plugins report
// results). Send may be called from any thread; the message is delivered on the main thread at
// the end of the frame to every receiver component of the first active object of that name.
#include <string>

namespace Engine {

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    // False when the receiver has no method of that name.
    virtual bool OnMessage(const std::string& method, const std::string& text) = 0;
};

class MessageDelivery {
public:
    static void Send(const std::string& objectName, const std::string& method, const std::string& text);
    // Tests: delivers what is queued now, without a frame.
    static void DeliverPending();
    static void Reset();
};

}  // namespace Engine
