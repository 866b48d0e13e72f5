#include "app/AppMain.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/App.h"
#include "app/FlowApp.h"
#include "automation/FlowParser.h"
#include "automation/FlowRunner.h"
#include "platform/engine/Log.h"
#include "platform/system/Json.h"

namespace Nocturo::App {
namespace {

constexpr int kFailedExitCode = 1;
// The window could not be opened (no display): scripts fall back to a headless run.
constexpr int kNoDisplayExitCode = 3;

void OnSignal(int) { App::RequestQuitFromSignal(); }

std::string ExecutablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("nocturo") : path.string();
}

}  // namespace

int RunApp(const AppOptions& options) {
    // Refuse a broken flow before anything starts.
    std::shared_ptr<Automation::Flow> flow;
    if (!options.flowFile.empty()) {
        // A folder or a device (a stream without end) is no flow; only a regular file is read.
        std::error_code ec;
        if (std::filesystem::exists(options.flowFile, ec) && !std::filesystem::is_regular_file(options.flowFile, ec)) {
            std::cerr << "nocturo: flow refused: " << options.flowFile << " is not a file\n";
            return kUsageExitCode;
        }
        auto parsed = Automation::FlowParser::ParseFile(options.flowFile);
        if (!parsed.ok()) {
            std::cerr << "nocturo: flow refused: " << parsed.error << "\n";
            return kUsageExitCode;
        }
        flow = parsed.flow;
    }

    if (std::string refused = RefuseStartScene(options.scene); !refused.empty()) {
        std::cerr << "nocturo: " << refused << "\n";
        return kUsageExitCode;
    }

    AppPaths paths = AppPaths::Resolve(options, ExecutablePath());
    std::error_code ec;
    if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec)) {
        std::cerr << "nocturo: --content-dir " << options.contentDir << " is not a folder\n";
        return kUsageExitCode;
    }
    std::string why;
    if (!EnsureDataDir(paths.dataDir, why)) {
        // A data folder that cannot be made is bad input, like a bad flag: nothing ran.
        std::cerr << "nocturo: --data-dir refused: " << why << "\n";
        return kUsageExitCode;
    }
    auto logFile =
        std::make_shared<Engine::FileLogSink>((std::filesystem::path(paths.dataDir) / kLogFileName).string());
    if (logFile->IsOpen()) Engine::Log::AddSink(logFile);
    struct SinkRemover {
        std::shared_ptr<Engine::FileLogSink> sink;
        ~SinkRemover() { Engine::Log::RemoveSink(sink); }
    } removeSink{logFile};

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    App app(options, paths);
    if (!app.OpenShell(why)) {
        std::cerr << "nocturo: " << why << "\n";
        if (!options.headless) std::cerr << "nocturo: run with --headless on a machine without a display\n";
        return options.headless ? kFailedExitCode : kNoDisplayExitCode;
    }
    // A flow starts past the consent form unless its launchApp asks for the form.
    if (!app.Launch(false, why, flow != nullptr)) {
        std::cerr << "nocturo: " << why << "\n";
        // Broken content is bad input, like a bad flag: nothing ran.
        return app.contentRefused() ? kUsageExitCode : kFailedExitCode;
    }

    FlowApp driver(app);
    int code = 0;
    if (flow) {
        // The tree alone goes to the standard output when it is dumped after the flow.
        Automation::FlowRunner runner(driver, options.dumpTree ? std::cerr : std::cout, paths.screenshotDir);
        code = runner.Run(*flow, options.flowEnv) ? 0 : kFailedExitCode;
    } else if (options.dumpTree) {
        // Let the first scene settle for a second of app time.
        double until = app.Now() + 1.0;
        while (app.Now() < until && !app.quitting()) app.Frame();
    } else {
        app.RunUntilQuit();
    }
    // One node a line or so, so that a golden copy of the tree diffs readably.
    if (options.dumpTree) std::cout << Engine::System::Json::parse(driver.DumpTree()).dump(2) << "\n";
    app.OnQuit();
    return code;
}

}  // namespace Nocturo::App
