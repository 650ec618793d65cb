#include "engine/platform/MessageDelivery.h"

#include <deque>
#include <mutex>
#include <tuple>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

std::mutex mutex;
std::deque<std::tuple<std::string, std::string, std::string>> queue;

void Hook() {
    static std::once_flag once;
    std::call_once(once, [] { FrameLoop::FrameEnded().Subscribe([](long) { MessageDelivery::DeliverPending(); }).release(); });
}

}  // namespace

void MessageDelivery::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    Hook();
    std::lock_guard lock(mutex);
    queue.emplace_back(objectName, method, text);
}

void MessageDelivery::DeliverPending() {
    std::deque<std::tuple<std::string, std::string, std::string>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (const auto& [name, method, text] : batch) {
        GameObject* object = GameObject::Find(name);
        bool handled = false;
        if (object) {
            for (auto* receiver : object->GetComponents<IMessageReceiver>()) handled |= receiver->OnMessage(method, text);
        }
        if (!handled) Log::Warning("SendMessage: " + name + "." + method + " has no receiver");
    }
}

void MessageDelivery::Reset() {
    std::lock_guard lock(mutex);
    queue.clear();
}

}  // namespace Engine
