#pragma once
// The text-experiment events ("TextExperiment") as keyed parameters for the service and debug back
// ends.
#include "framework/KeyValueAnalyticsFilter.h"

namespace Tarq {

class LocalizationAnalyticsFilter : public KeyValueAnalyticsFilter {
public:
    LocalizationAnalyticsFilter() : KeyValueAnalyticsFilter("TextExperiment") {}
};

}  // namespace Tarq
