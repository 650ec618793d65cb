#pragma once
// One extraction on a dedicated thread, watched from the main thread once a frame by a task on the
// hidden scene object "Extractor"; the result is reported on the main thread. When the extraction
// fails, the archive is tested so that a damaged download (ErrorBadArchive) can be told from other
// failures (ErrorUndefined).
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tarq {

class ThreadedExtractor {
public:
    enum class ExtractMode : int32_t { FileMode = 0, FolderMode = 1 };
    enum class ExtractResult : int32_t { NotReady = 0, Extracted = 1, ErrorBadArchive = 2, ErrorUndefined = 3 };

    // Starts the thread at once.
    ThreadedExtractor(std::string srcPath, std::string dstPath, ExtractMode mode);
    ~ThreadedExtractor();
    ThreadedExtractor(const ThreadedExtractor&) = delete;
    ThreadedExtractor& operator=(const ThreadedExtractor&) = delete;

    // Returns at once; onFinish runs later on the main thread.
    static void Extract(const std::string& srcPath, const std::string& dstPath, ExtractMode mode,
                        std::function<void(ExtractResult)> onFinish);
    static void SetNoBackupFlag(const std::string& dstPath) {}

    // Ends in the first frame that sees the thread done.
    Engine::Routine WaitForComplete();
    bool isDone() const { return _isDone.load(std::memory_order_acquire); }

    // Readable once isDone.
    ExtractResult result = ExtractResult::NotReady;
    std::string ErrorString;

private:
    void Run(std::string srcPath, std::string dstPath, ExtractMode mode);
    std::atomic<bool> _isDone{false};
    std::thread _thread;
};

// The component of the "Extractor" object that hosts the extraction tasks.
class ThreadedExtractorRunner : public Engine::Component {};

}  // namespace Tarq
