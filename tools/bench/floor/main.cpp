// The least that a program on this machine needs to show a picture: a window with the GL ES 2 context that the app
// asks for, in which one of the app's pictures, read from its PNG file, is drawn as one textured quad and shown.
// zumbo-bench compares the app with it. With --linger the window stays open, waiting for events, until it is closed.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>
#include <png.h>

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "engine/Files.h"
#include "engine/Measure.h"
#include "engine/backend/SdlDisplay.h"

namespace {

/// The main screen's background, as large as the app's window.
constexpr const char* pictureFile = "data/hd/ui/main_ocean.png";

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

std::optional<Picture> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// Fills the window with the picture.
void drawQuad(const Picture& picture) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, R"(
        attribute vec2 position;
        varying vec2 place;
        void main() {
            gl_Position = vec4(position * 2.0 - 1.0, 0.0, 1.0);
            place = vec2(position.x, 1.0 - position.y);
        })"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, R"(
        precision highp float;
        uniform sampler2D picture;
        varying vec2 place;
        void main() {
            gl_FragColor = texture2D(picture, place);
        })"));
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    glUseProgram(program);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());

    static constexpr GLfloat corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

/// As a program with nothing to change on its screen does: it sleeps until the window is closed.
void waitForClose() {
    for (SDL_Event event; SDL_WaitEvent(&event);) {
        if (event.type == SDL_QUIT) return;
    }
}

int showOnePicture(engine::Size size, bool lingers) {
    const std::string path = engine::files::programFolder() + pictureFile;
    const auto picture = readPng(path);
    if (!picture) {
        fmt::print(stderr, "zumbo-bench-floor: {} cannot be read\n", path);
        return EXIT_FAILURE;
    }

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
    drawQuad(*picture);
    SDL_GL_SwapWindow(window);
    engine::reportFirstPicture();
    if (lingers) waitForClose();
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
    bool lingers = false;
    command.add_flag("--linger", lingers, "Keep the window open until it is closed");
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
    return showOnePicture(*size, lingers);
}
