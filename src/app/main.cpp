// The nocturo executable: reads the command line and hands over to the app.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = Nocturo::App::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "nocturo: " << parsed.error << "\nTry 'nocturo --help'.\n";
        return Nocturo::App::kUsageExitCode;
    }
    if (parsed.options.help) {
        std::cout << Nocturo::App::UsageText();
        return 0;
    }
    return Nocturo::App::RunApp(parsed.options);
}
