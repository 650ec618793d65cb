/*
 * Writes text to a uniquely named neighbour of the target, flushes it and renames it into place; a
 * separate sweep deletes neighbours left by dead writers. The two meet only in the file name:
 * Write puts its process id there, IsTemporaryName reads it back and RemoveStale acts on it. The
 * order in Write matters, since a rename before the flush could leave a partial target after a
 * crash.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {

constexpr std::string_view TemporaryMark = ".tmp-";

// A write may take only part of the text or be interrupted by a signal, so the loop drops what was
// taken and carries on with the rest.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Signal 0 delivers nothing and only tests that the process exists; EPERM means it does but may
// not be signalled. Zero and negative ids are refused because kill reads them as process groups.
bool ProcessRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string* error) {
    namespace fs = std::filesystem;
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fs::path target(path);
    fs::path folder = target.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string temp = path + std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "can't create " + temp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink below can overwrite errno.
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && beforeReplaceForTesting) beforeReplaceForTesting();
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        if (error) *error = std::strerror(failure);
        return false;
    }
    // The rename itself is durable only once the folder is flushed. A failure here is not
    // reported, as the new file is already in place.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicFile::IsTemporaryName(std::string_view fileName, long* processId) {
    const size_t mark = fileName.rfind(TemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = fileName.substr(mark + TemporaryMark.size());
    std::string_view pid = rest.substr(0, rest.find('-'));
    // Nine digits at most keep the id within a 32-bit pid_t. For "a.tmp-123-4" pid is "123" and
    // the tail "4"; "a.tmp-123" has no tail and passes, while "a.tmp-123-" fails on its empty
    // tail.
    if (!AllDigits(pid) || pid.size() > 9) return false;
    if (pid.size() < rest.size() && !AllDigits(rest.substr(pid.size() + 1))) return false;
    if (processId) *processId = std::stol(std::string(pid));
    return true;
}

size_t AtomicFile::RemoveStale(const std::string& folder) {
    namespace fs = std::filesystem;
    size_t removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || !IsTemporaryName(it->path().filename().string(), &pid)) continue;
        // This process may be in the middle of a Write on another thread, so its own files stay.
        if (pid == ::getpid() || ProcessRuns(pid)) continue;
        if (fs::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace Engine
