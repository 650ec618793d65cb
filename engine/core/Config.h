#pragma once
// Build and run settings that the repository must not hold (service keys, server addresses):
// named texts, empty unless set. They are read at start from the JSON object of texts in the file
// named by $ZANDREL_CONFIG, when there is one; code (tests, tools) may set them too.
#include <string>
#include <string_view>

namespace Engine {

class Config {
public:
    static std::string Get(std::string_view name);
    static void Set(std::string_view name, std::string value);
    // Forgets every value and reads $ZANDREL_CONFIG again on the next Get.
    static void Reset();
};

}  // namespace Engine
