// The browser front end (the WebAssembly build): the window is the page's canvas, frames come
// from the browser's frame callback, saves are copied to the browser's storage when they change.
#pragma once
#include "platform/sdl/frontend.h"

namespace tc::sdl {

// Starts the world on the page's canvas and hands the frames to the browser: it never returns
// while the page lives. Returns 1 after one line when there is no canvas to draw on.
int runBrowserWindow(World& world, const FrontendOptions& options);

}  // namespace tc::sdl
