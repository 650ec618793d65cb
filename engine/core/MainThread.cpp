#include "engine/core/MainThread.h"

#include <mutex>

namespace Engine {
namespace {

std::mutex idMutex;
// Static initialisation runs on the thread that starts the process.
std::thread::id mainId = std::this_thread::get_id();

}  // namespace

std::thread::id MainThread::Id() {
    std::lock_guard lock(idMutex);
    return mainId;
}

bool MainThread::IsCurrent() { return Id() == std::this_thread::get_id(); }

void MainThread::SetCurrent() {
    std::lock_guard lock(idMutex);
    mainId = std::this_thread::get_id();
}

}  // namespace Engine
