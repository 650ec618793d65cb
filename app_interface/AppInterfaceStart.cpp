// Built into the application itself rather than the library, so that this registration is made
// as the program loads: the main scene then builds the application's interface, and its start
// registers the interface's template components before any template loads.
#include "app_interface/MainInterface.h"

namespace {

const bool registered = [] {
    Tarq::Zandrel::MainInterface::Install();
    return true;
}();

}  // namespace
