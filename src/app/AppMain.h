#pragma once
// Starts the app with the given options: in a window, or headless with an optional flow or
// tree dump. Returns the process exit code.

#include "app/CommandLine.h"

namespace Nocturo::App {

int RunApp(const AppOptions& options);

}  // namespace Nocturo::App
