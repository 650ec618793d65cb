#pragma once
// Makes the application core's classes known to the service registry by their class names (the
// registry creates those that the scene's initializer groups name): the object registry
// "Tarq.Zandrel.ZandrelObjects" (the IObjects service), "Tarq.Zandrel.Initializer.AnalyticsInitializer",
// the Glintor orientation facade
// "Tarq.Glintor.Sensors.ARGyroCompass" and its switch "Tarq.Glintor.GlintorSwitcher"; and the satellite model
// surface for templates. Idempotent; main thread.
namespace Tarq::Zandrel {

void RegisterAppServices();

}  // namespace Tarq::Zandrel
