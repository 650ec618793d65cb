#pragma once
// A failure that carries the stack trace text of where it arose (C++ failures have none of their
// own); reports quote it where they would quote a trace.
#include <stdexcept>
#include <string>

namespace Tarq {

class TracedException : public std::runtime_error {
public:
    TracedException(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), _stackTrace(std::move(stackTrace)) {}
    const std::string& StackTrace() const { return _stackTrace; }

private:
    std::string _stackTrace;
};

}  // namespace Tarq
