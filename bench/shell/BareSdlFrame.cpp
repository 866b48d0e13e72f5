// The smallest SDL program that draws a frame: a software renderer on a 540 x 960 surface,
// one clear and one filled rectangle, then exit. The start-up benchmark compares the app
// with it.
#include <SDL.h>

int main(int, char**) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 20, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_Rect box{100, 100, 340, 200};
    SDL_SetRenderDrawColor(renderer, 200, 60, 60, 255);
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}
