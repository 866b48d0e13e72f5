#include "core/framework/Logs.h"

#include <string>

#include "platform/engine/Log.h"

namespace Brix {
namespace {

// Colour tags are only understood by the authoring editor's console; the app never runs
// inside it, so lines are written plain.
void Write(Engine::LogLevel level, std::string_view text, bool force) {
    if (!force && !Logs::Settings::LogEnable) return;
    Engine::Log::Write(level, std::string(text));
}

}  // namespace

void Logs::Log(std::string_view text, LogColor, bool force) { Write(Engine::LogLevel::Info, text, force); }

void Logs::LogWarning(std::string_view text, LogColor, bool force) { Write(Engine::LogLevel::Warning, text, force); }

void Logs::LogError(std::string_view text, LogColor, bool force) { Write(Engine::LogLevel::Error, text, force); }

}  // namespace Brix
