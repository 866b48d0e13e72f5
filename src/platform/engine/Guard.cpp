/*
 * Rethrows a captured exception to recover its type, so one function can log both standard
 * exceptions, with their message, and anything else thrown.
 */
#include "platform/engine/Guard.h"

#include <stdexcept>

namespace Engine {

void LogEscapedException(std::string_view what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("[Exception]{0} in {1}", e.what(), what);
    } catch (...) {
        Log::Error("[Exception]unknown exception in {0}", what);
    }
}

}  // namespace Engine
