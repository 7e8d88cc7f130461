// The plain reference for start-up: a bare SDL program that opens a window, decodes one PNG with
// libpng and shows it (argv[1]: the picture).
#include <SDL.h>
#include <png.h>

#include <cstdlib>

// Exits with 1 when the argument is missing or when SDL, the window, the renderer or the PNG read
// fails; the start-up benchmark counts a non-zero status as a failed run.
int main(int argc, char** argv) {
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) return 1;
    // Chosen after the header is read and before the buffer is sized: PNG_IMAGE_SIZE depends on
    // it, and libpng converts the picture to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    void* pixels = std::malloc(PNG_IMAGE_SIZE(image));
    if (!pixels || !png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) return 1;
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order libpng
    // wrote.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             int(image.width), int(image.height));
    SDL_UpdateTexture(texture, nullptr, pixels, int(image.width) * 4);
    SDL_RenderClear(renderer);
    // Null rectangles stretch the whole picture over the whole window.
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::free(pixels);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
