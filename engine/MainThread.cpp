/*
 * Remembers one thread's id as the main one: SetCurrent names the calling thread, and if none was
 * named yet, the first call of Id or IsCurrent claims the role.
 */
#include "engine/MainThread.h"

#include <atomic>
#include <mutex>

namespace Engine {
namespace {

std::mutex idMutex;
bool idSet = false;
std::thread::id mainId;

}  // namespace

std::thread::id MainThread::Id() {
    std::lock_guard lock(idMutex);
    if (!idSet) {
        mainId = std::this_thread::get_id();
        idSet = true;
    }
    return mainId;
}

bool MainThread::IsCurrent() { return Id() == std::this_thread::get_id(); }

void MainThread::SetCurrent() {
    std::lock_guard lock(idMutex);
    mainId = std::this_thread::get_id();
    idSet = true;
}

}  // namespace Engine
