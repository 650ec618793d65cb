#pragma once
// Tests only: a display of the test's own. It starts an X server in memory (Xvfb) on the first
// free display number (the server picks it and reports it when it is ready), with a black root
// window, and reads its screen back as a picture: the server keeps its frame buffer in a file in
// XWD form, which is read at every look, so a look shows what the server shows at that moment.
// Where Xvfb is not installed, `missing()` says so and the test skips. The server is stopped
// (the child this object started, by its id) when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace Engine::Testing {

class VirtualDisplay {
public:
    struct Rgb {
        uint8_t r = 0, g = 0, b = 0;
    };

    VirtualDisplay(int width, int height) {
        const char* tmp = std::getenv("ZANDREL_TEST_TMP");
        std::string base = (tmp != nullptr ? std::string(tmp) : std::string("/tmp")) + "/xvfb-XXXXXX";
        std::filesystem::create_directories(std::filesystem::path(base).parent_path());
        std::vector<char> dir(base.begin(), base.end());
        dir.push_back('\0');
        if (mkdtemp(dir.data()) == nullptr) {
            _problem = std::string("no scratch folder: ") + std::strerror(errno);
            return;
        }
        _folder = dir.data();
        int fds[2];
        if (pipe(fds) != 0) {
            _problem = std::string("no pipe: ") + std::strerror(errno);
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string log = _folder + "/xvfb.log";
        // -terminate: the server also ends when its last client goes, so that a test that dies
        // leaves no server behind.
        std::vector<std::string> args = {"Xvfb",      "-displayfd", fd,    "-screen", "0",      screen,
                                         "-br",       "-terminate", "-nolisten", "tcp", "-fbdir", _folder};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int spawned = posix_spawnp(&_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            _pid = -1;
            _missing = spawned == ENOENT;
            _problem = std::string("cannot start Xvfb: ") + std::strerror(spawned);
            return;
        }
        // The server writes its display number once it listens; a deadline only a hang reaches.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&p, 1, 30000) > 0) {
            char c[16];
            ssize_t n = read(fds[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            std::ifstream in(log);
            _problem = "Xvfb did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
            return;
        }
        _name = ":" + number.substr(0, number.find('\n'));
    }

    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
        if (!_folder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(_folder, ec);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool available() const { return !_name.empty(); }
    // Xvfb is not installed.
    bool missing() const { return _missing; }
    const std::string& problem() const { return _problem; }
    // ":N", for DISPLAY.
    const std::string& name() const { return _name; }

    // The screen's pixel at (x, y) from its top-left corner, as the server shows it now; false
    // when the frame buffer cannot be read or the point is off the screen.
    bool Pixel(int x, int y, Rgb& out) const {
        std::ifstream in(_folder + "/Xvfb_screen0", std::ios::binary);
        std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), {});
        auto field = [&f](size_t i) {
            const uint8_t* p = f.data() + i * 4;
            return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                   static_cast<uint32_t>(p[2]) << 8 | p[3];
        };
        if (f.size() < 100) return false;
        const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
        const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
        const uint32_t masks[3] = {field(14), field(15), field(16)};
        if (bitsPerPixel != 32 || x < 0 || y < 0 || static_cast<uint32_t>(x) >= width ||
            static_cast<uint32_t>(y) >= height)
            return false;
        const size_t at = headerSize + static_cast<size_t>(colours) * 12 + static_cast<size_t>(y) * bytesPerLine +
                          static_cast<size_t>(x) * 4;
        if (at + 4 > f.size()) return false;
        const uint8_t* p = f.data() + at;
        uint32_t v = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                                    : (static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
        uint8_t channel[3];
        for (int c = 0; c < 3; ++c) {
            uint32_t m = masks[c];
            if (m == 0) return false;
            int shift = 0;
            while (((m >> shift) & 1) == 0) ++shift;
            channel[c] = static_cast<uint8_t>((v & m) >> shift);
        }
        out = {channel[0], channel[1], channel[2]};
        return true;
    }

private:
    pid_t _pid = -1;
    std::string _folder;
    std::string _name;
    std::string _problem;
    bool _missing = false;
};

}  // namespace Engine::Testing
