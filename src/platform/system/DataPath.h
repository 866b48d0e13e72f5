#pragma once
// Rules for names inside the data folder, and where the data folder is by default.

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Result.h"

namespace Engine::System::DataPath {

// Accepts relative names made of '/'-separated parts; refuses empty names, absolute names,
// backslashes, NUL bytes, empty parts and the parts "." and "..".
Status CheckName(std::string_view name);

// root + "/" + name once the name passes CheckName.
Result<std::string> Join(std::string_view root, std::string_view name);

// The data folder: the --data-dir value when given, else $XDG_DATA_HOME/nocturo when that is
// an absolute path, else $HOME/.local/share/nocturo. Empty when none of them is known.
std::string DefaultFolder(const std::optional<std::string>& dataDirFlag, const char* xdgDataHome, const char* home);

}  // namespace Engine::System::DataPath
