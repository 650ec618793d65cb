#pragma once
// The application's service states are the menus' provider (time-zone offset, installed apps, ad
// tags), the one registered as IServiceStates; the application gives it its ad-unit ids.
#include "menus/adcore/StatesProvider.h"

namespace Tarq::Zandrel {

using StatesProvider = Service::AdCore::StatesProvider;

}  // namespace Tarq::Zandrel
