#pragma once
// One call for the app's start-up: creates every simulated platform service on the running
// engine from its settings file, before the first frame runs any engine system.
namespace lumen {

void InstallPlatformServices();

}  // namespace lumen
