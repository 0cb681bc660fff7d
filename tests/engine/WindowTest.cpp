#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/backend/Display.h"
#include "engine/backend/GlRenderer.h"
#include "engine/widgets/TextField.h"

using namespace engine;

namespace {

TEST(Window, TheStageKeepsItsHeightAndAShapeFromFourByThreeToTwentyOneByNine) {
    const struct {
        Size window;
        float width;
    } cases[] = {
        {{1024, 768}, 1024},
        {{1366, 768}, 1366},
        // 5:4 is narrower than the narrowest shape, and 64:27 wider than the widest.
        {{1280, 1024}, 1024},
        {{2560, 1080}, 1792},
        {{3840, 2160}, 1365},
    };
    for (const auto& [window, width] : cases) {
        Driver driver({.window = window});
        EXPECT_EQ(visibleSize(), Size(width, designHeight)) << window.width << "x" << window.height;
    }
}

/// Where a click lands, in a window whose units may be larger than the pixels it is drawn with.
TEST(Window, ClicksLandWhereTheStageIsDrawnOnDenseAndLetterboxedSurfaces) {
    const struct {
        Size stageWindow;
        Size window;
        Size surface;
        Vec2 click;
        Vec2 world;
    } cases[] = {
        // Twice as many pixels as units: the middle, and the upper left and lower right corners.
        {{1024, 768}, {1024, 768}, {2048, 1536}, {512, 384}, {512, 384}},
        {{1024, 768}, {1024, 768}, {2048, 1536}, {0, 0}, {0, 768}},
        {{1024, 768}, {1024, 768}, {2048, 1536}, {1024, 768}, {1024, 0}},
        // 5:4 at twice the density: bars of 32 units above and below.
        {{1024, 768}, {1280, 1024}, {2560, 2048}, {0, 32}, {0, 768}},
        {{1024, 768}, {1280, 1024}, {2560, 2048}, {1280, 992}, {1024, 0}},
        {{1024, 768}, {1280, 1024}, {2560, 2048}, {640, 10}, {512, 785.6f}},
        // A wide stage pillarboxed in a wider window of the same density.
        {{1366, 768}, {2560, 1080}, {2560, 1080}, {1280, 540}, {682.67f, 384}},
        {{1366, 768}, {2560, 1080}, {2560, 1080}, {320, 0}, {0, 768}},
    };
    for (const auto& [stageWindow, window, surface, click, world] : cases) {
        Driver driver({.window = stageWindow});
        const Vec2 found = windowToWorld(click, window, surface);
        EXPECT_NEAR(found.x, world.x, 0.01) << click.x << "," << click.y << " in " << window.width;
        EXPECT_NEAR(found.y, world.y, 0.01) << click.x << "," << click.y << " in " << window.width;
    }
}

void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED}};
    event.key.keysym = {.sym = key, .mod = modifiers};
    push(event);
}

void pushFinger(Uint32 type, int x, int y) {
    // A finger comes as the mouse.
    push({.button = {.type = type,
                     .which = SDL_TOUCH_MOUSEID,
                     .button = SDL_BUTTON_LEFT,
                     .state = static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                     .x = x,
                     .y = y}});
}

/// What the desktop sends goes through the window's own event handling, with no display to show it on.
TEST(Window, PastesFingersAndKeysReachTheStageThroughTheWindow) {
    Driver driver({.window = {1024, 768}, .display = DisplayKind::Offscreen});
    auto* field = driver.show(make<TextField>("Name"));
    field->setContentSize({300, 60});
    field->setPosition({250, 630});
    Display& display = driver.runtime().display();

    // The field lies from 600 to 660 points up a stage that is drawn at one pixel a point.
    pushFinger(SDL_MOUSEBUTTONDOWN, 250, 138);
    display.pollEvents(false);
    driver.step(2);
    pushFinger(SDL_MOUSEBUTTONUP, 250, 138);
    display.pollEvents(false);
    driver.step();
    ASSERT_TRUE(field->isAttached());

    // Ctrl+V and Shift+Insert paste; a line break does not belong in one line.
    ASSERT_EQ(SDL_SetClipboardText("Mai Anh\nĐức Thư"), 0) << SDL_GetError();
    pushKey(SDLK_v, KMOD_LCTRL);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_INSERT, KMOD_LSHIFT);
    display.pollEvents(false);
    driver.step();
    EXPECT_EQ(field->getText(), "Mai AnhĐức ThMai AnhĐức Thư");
    EXPECT_EQ(field->getCaret(), field->getLength());
}

}  // namespace
