// The least that a program on this machine needs to show a picture: a window with the GL ES 2 context that the app
// asks for, cleared once and shown. zumbo-bench compares the app with it.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "engine/Measure.h"
#include "engine/backend/SdlDisplay.h"

namespace {

int showOnePicture(engine::Size size) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fmt::print(stderr, "zumbo-bench-floor: no display ({})\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    engine::requestGlContext();
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        fmt::print(stderr, "zumbo-bench-floor: no GL ES 2 window ({})\n", SDL_GetError());
        SDL_Quit();
        return EXIT_FAILURE;
    }
    SDL_GL_SetSwapInterval(1);
    glClearColor(0.55f, 0.36f, 0.96f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    engine::reportFirstPicture();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}

}  // namespace

int main(int count, char** words) {
    CLI::App command("Shows one picture in a GL ES 2 window, and exits.", "zumbo-bench-floor");
    std::string window = "1024x768";
    command.add_option("--window", window, "The window's size in pixels")->type_name("WxH")->capture_default_str();
    try {
        command.parse(count, words);
    } catch (const CLI::Success& request) {
        return command.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "zumbo-bench-floor: {}\n", error.what());
        return app::badArgumentStatus;
    }
    const auto size = app::parseWindowSize(window);
    if (!size) {
        fmt::print(stderr, "zumbo-bench-floor: give a size such as 1024x768\n");
        return app::badArgumentStatus;
    }
    return showOnePicture(*size);
}
