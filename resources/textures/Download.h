#pragma once
// The download step of the loaders' tasks: one address read on the thread pool, waited for frame
// by frame, its bytes taken on the main thread.
//
//   auto request = Download::Start(path);
//   co_yield Download::Wait(request);
//   auto bytes = Download::Bytes(*request, "TextureLoader.Load");
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"

namespace Tarq {

class Download {
public:
    static std::shared_ptr<Engine::WebRequest> Start(const std::string& path);
    static Engine::WaitUntil Wait(const std::shared_ptr<Engine::WebRequest>& request);
    // None, logged under `who`, after a network failure or an error status (400 and above).
    static std::optional<std::vector<uint8_t>> Bytes(const Engine::WebRequest& request, const std::string& who);
};

}  // namespace Tarq
