/*
 * Tests FileLogger through real files: messages go in by NativeLog and Engine::Log, and the lines
 * are read back after StopLog has closed the stream. The cases cover numbering, the change of
 * files on a restart, logging from several threads, and NativeLog's tags.
 */
#include "framework/FileLogger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "framework/NativeLog.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"

namespace Tarq {
namespace {

class FileLoggerTest : public Testing::EngineTest {
protected:
    // A file that can't be opened gives an empty list, the same as an empty file.
    static std::vector<std::string> Lines(const std::string& path) {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(FileLoggerTest, NumberedLinesUntilStoppedAndThePreviousRunsFileMovesAside) {
    Dispatcher::Instance()->Ensure();
    auto* logger = FileLogger::Instance();
    logger->StartLog();
    NativeLog::Log("first");
    NativeLog::LogError("second");
    Engine::Log::Warning("third");
    logger->StopLog();
    // Not expected in the file, and the Flush after it does nothing since the logger has stopped.
    NativeLog::Log("after stop");
    logger->Flush();
    EXPECT_EQ(Lines(FileLogger::LogPath()), (std::vector<std::string>{"0: Log: first stack: ", "1: Error: second stack: ",
                                                                      "2: Warning: third stack: "}));
    // One frame runs before the count of queued crash messages is read; three lines were
    // forwarded.
    Frames(1);
    EXPECT_EQ(CrashReportHelper::QueuedMessages(), 3u);
    logger->StartLog();
    EXPECT_EQ(Lines(FileLogger::PrevLogPath()).size(), 3u);
    EXPECT_TRUE(Lines(FileLogger::LogPath()).empty());
}

TEST_F(FileLoggerTest, MessagesFromManyThreadsAreWholeLinesWithDistinctNumbers) {
    Dispatcher::Instance()->Ensure();
    auto* logger = FileLogger::Instance();
    logger->StartLog();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) NativeLog::Log("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // Joined before StopLog, so that all 4 x 50 = 200 messages are in before the file closes.
    for (auto& t : threads) t.join();
    logger->StopLog();
    auto lines = Lines(FileLogger::LogPath());
    ASSERT_EQ(lines.size(), 200u);
    // Line i must carry number i, which relies on HandleLog numbering and writing under one lock.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(std::to_string(i) + ": Log: thread ", 0), 0u) << lines[i];
        EXPECT_TRUE(lines[i].ends_with(" stack: ")) << lines[i];
    }
}

TEST_F(FileLoggerTest, TagsAreNotWrittenAndRegisterOnce) {
    NativeLog::ResetForTesting();
    NativeLog::Log("graphql", "query sent");
    EXPECT_TRUE(log.HasInfo("query sent"));
    NativeLog::RegisterTagColor("graphql", Engine::Color(1, 0, 1, 1));
    EXPECT_THROW(NativeLog::RegisterTagColor("graphql", Engine::Color(0, 0, 0, 1)), std::invalid_argument);
    EXPECT_EQ(NativeLog::RegisteredTagColors().at("graphql").g, 0.f);
    // The info count must stay the same across a StartOnce and Stop pair.
    auto before = log.infos.size();
    TimeLogger::Instance().StartOnce("audio");
    TimeLogger::Instance().Stop("audio");
    EXPECT_EQ(log.infos.size(), before);
}

}  // namespace
}  // namespace Tarq
