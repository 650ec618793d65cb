#include "app_interface/InterfaceScript.h"
namespace Tarq::Zandrel {
void InterfaceScript::InitExternalLaunch() {}
void InterfaceScript::DeinitExternalLaunch() {}
}  // namespace Tarq::Zandrel
