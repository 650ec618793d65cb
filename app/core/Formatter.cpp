#include "app/core/Formatter.h"

#include "framework/Device.h"
#include "framework/Localization.h"

namespace Tarq::Zandrel {

std::string Formatter::FormatTime(const Engine::DateTime& time) {
    const Engine::DateTimeFields fields{time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()};
    return Localization::RegionCultureInfo().Format(fields, Device::Is12HourFormat() ? "%h:mm tt" : "%H:mm");
}

}  // namespace Tarq::Zandrel
