/*
 * Runs an archive extraction on a thread of its own and brings the result back through a coroutine
 * that looks once a frame. Extract gives that coroutine to a shared host component, and the
 * coroutine owns the extractor until the report is made. The thread fills in result and
 * ErrorString before it sets the done flag, so both belong to the thread until the flag is seen.
 */
#include "services/ThreadedExtractor.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/Zip.h"

namespace Tarq {

namespace {

ThreadedExtractorRunner& Host() {
    static Engine::Ref<ThreadedExtractorRunner> instance;
    if (!instance.get()) {
        auto& object = Engine::GameObject::Create("Extractor");
        Engine::GameObject::DontDestroyOnLoad(object);
        instance = &object.AddComponent<ThreadedExtractorRunner>();
    }
    return *instance.get();
}

// The strings come by value so that the coroutine frame still owns them after Extract has
// returned.
Engine::Routine ExtractRoutine(std::string srcPath, std::string dstPath, ThreadedExtractor::ExtractMode mode,
                               std::function<void(ThreadedExtractor::ExtractResult)> onFinish) {
    auto extractor = std::make_shared<ThreadedExtractor>(srcPath, dstPath, mode);
    // The first look is in the next frame: a thread that is done before this task yields (a tiny
    // archive) must not make the report synchronous, inside Extract.
    do co_yield Engine::NextFrame{};
    while (!extractor->isDone());
    if (onFinish) onFinish(extractor->result);
}

}  // namespace

// _thread is the last member declared, so result, ErrorString and _isDone are initialized before
// the thread can touch them.
ThreadedExtractor::ThreadedExtractor(std::string srcPath, std::string dstPath, ExtractMode mode)
    : _thread([this, srcPath = std::move(srcPath), dstPath = std::move(dstPath), mode]() mutable {
          Run(std::move(srcPath), std::move(dstPath), mode);
      }) {}

ThreadedExtractor::~ThreadedExtractor() {
    // Blocks until Run has ended; destroying a joinable std::thread would terminate the program.
    if (_thread.joinable()) _thread.join();
}

void ThreadedExtractor::Run(std::string srcPath, std::string dstPath, ExtractMode mode) {
    try {
        if (mode == ExtractMode::FolderMode)
            Zip::ExtractFiles(srcPath, dstPath);
        else
            Zip::UnzipFile(srcPath, dstPath);
        result = ExtractResult::Extracted;
    } catch (const std::exception& e) {
        ErrorString = e.what();
        result = ExtractResult::ErrorUndefined;
        Engine::Log::Info(std::string("ThreadedExtractor.ThreadedExtractor exception: ") + e.what());
    }
    // A gzip source is no zip archive, so TestArchive throws for it: the result stays
    // ErrorUndefined and ErrorString takes the test's message.
    if (result == ExtractResult::ErrorUndefined) {
        try {
            if (!Zip::TestArchive(srcPath)) {
                result = ExtractResult::ErrorBadArchive;
                Engine::Log::Info("TestArchive " + srcPath + " failed");
            }
        } catch (const std::exception& e) {
            ErrorString = e.what();
            Engine::Log::Info(std::string("ThreadedExtractor.ThreadedExtractor exception: ") + e.what());
        }
    }
    // The release pairs with the acquire in isDone and makes the writes above visible to whoever
    // sees the flag set.
    _isDone.store(true, std::memory_order_release);
}

Engine::Routine ThreadedExtractor::WaitForComplete() {
    while (!isDone()) co_yield Engine::NextFrame{};
}

void ThreadedExtractor::Extract(const std::string& srcPath, const std::string& dstPath, ExtractMode mode,
                                std::function<void(ExtractResult)> onFinish) {
    Host().StartTask(ExtractRoutine(srcPath, dstPath, mode, std::move(onFinish)));
}

}  // namespace Tarq
