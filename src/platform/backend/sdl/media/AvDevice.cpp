/*
 * Binds libavdevice at run time and hands out a small table of its functions. The first caller
 * does the loading while concurrent callers wait in call_once, and the outcome, good or bad, is
 * kept for the life of the process, so a failed load is not tried again.
 */
#include "platform/backend/sdl/media/AvDevice.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/engine/Log.h"

extern "C" {
#include <libavdevice/avdevice.h>
}

namespace Engine::Media::ffmpeg {

const AvDevice* LoadAvDevice() {
    static std::once_flag once;
    static AvDevice device;
    static bool loaded = false;
    std::call_once(once, [] {
        // The library of the version these headers describe.
        std::string name = "libavdevice.so." + std::to_string(LIBAVDEVICE_VERSION_MAJOR);
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            Log::Warning("No capture devices: cannot load {0}", name);
            return;
        }
        auto registerAll = reinterpret_cast<void (*)()>(dlsym(library, "avdevice_register_all"));
        device.listInputSources =
            reinterpret_cast<decltype(device.listInputSources)>(dlsym(library, "avdevice_list_input_sources"));
        device.freeListDevices =
            reinterpret_cast<decltype(device.freeListDevices)>(dlsym(library, "avdevice_free_list_devices"));
        // All three symbols are required together, so callers need not test the function pointers
        // one by one.
        if (!registerAll || !device.listInputSources || !device.freeListDevices) {
            Log::Warning("No capture devices: {0} lacks what the camera needs", name);
            return;
        }
        registerAll();
        // Set last, so a partly filled table is not returned.
        loaded = true;
    });
    return loaded ? &device : nullptr;
}

}  // namespace Engine::Media::ffmpeg
