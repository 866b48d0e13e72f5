/*
 * Makes a memory surface and a software renderer over it, logging SDL's error if either fails.
 */
#include "platform/backend/sdl/render/OffscreenTarget.h"

#include "platform/engine/Log.h"

namespace Render {

OffscreenTarget::OffscreenTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Engine::Log::Error("Cannot create the offscreen renderer: {0}", SDL_GetError());
}

// The renderer draws into the surface, so it must go first.
OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace Render
