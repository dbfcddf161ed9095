#include "engine/services/GLView.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/TextInputHub.h"

namespace engine {

namespace glview_detail {
GLContextAttrs g_contextAttrs;

// Room left round a window for the frame the desktop draws (its title bar and its sides) until it tells its own.
constexpr ViewFit::WindowFrame kGuessedFrame{8, 40, 8, 8};
// How long after opening the window the desktop may take to tell the size of the frame it drew.
constexpr uint32_t kFrameWaitMs = 2000;
// A window resized smaller than this shows too little to play.
constexpr int kMinWindowWidth = 480, kMinWindowHeight = 270;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
constexpr bool kLeakChecked = __has_feature(address_sanitizer);
#else
constexpr bool kLeakChecked = false;
#endif

// Leak reports can name a frame's module only while it is loaded. The system's OpenGL driver holds a few
// small blocks in its own globals and is unloaded when video shuts down, before the leak check at exit: the
// blocks then look leaked, from "<unknown module>", and no suppression can match them. In leak-checked
// builds the driver's modules stay loaded to the end (RTLD_NODELETE, as if the process had ended there):
// its blocks stay reachable, tools/sanitizers/lsan.supp can still match a real driver leak by module name,
// and every leak of our own is still reported.
void keepGraphicsDriverLoaded() {
    if (!kLeakChecked) return;
    std::vector<std::string> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"_dri.so", "libgallium", "libEGL_mesa", "libGLX_mesa", "libglapi"})
                if (name.find(part) != std::string::npos) {
                    static_cast<std::vector<std::string>*>(found)->push_back(name);
                    break;
                }
            return 0;
        },
        &modules);
    // dlopen is not called from inside the iteration, which holds the loader's lock.
    for (const std::string& module : modules) dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace glview_detail

GLView* GLView::create(const std::string& viewName) { return createWithScreenSize(viewName, true); }

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable) {
    return autoreleaseIfInit(new GLView(), [&](GLView* view) {
        view->frameZoomFactor_ = frameZoomFactor > 0 ? frameZoomFactor : 1.0f;
        int w = int(rect.size.width * view->frameZoomFactor_), h = int(rect.size.height * view->frameZoomFactor_);
        return view->initWindow(viewName, w, h, false, resizable);
    });
}

GLView* GLView::createWithScreenSize(const std::string& viewName, bool resizable) {
    return createWithRect(viewName, Rect(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT), 1.0f, resizable);
}

GLView* GLView::createWithFullScreen(const std::string& viewName) {
    return autoreleaseIfInit(new GLView(), [&](GLView* view) {
        return view->initWindow(viewName, DEFAULT_WIDTH, DEFAULT_HEIGHT, true, true);
    });
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { glview_detail::g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return glview_detail::g_contextAttrs; }

bool GLView::isHeadless() {
    const char* value = std::getenv("FORNALIA_HEADLESS");
    return value && *value && std::strcmp(value, "0") != 0;
}

bool GLView::initWindow(const std::string& viewName, int width, int height, bool fullscreen, bool resizable) {
    const bool headless = isHeadless();
    if (headless) {
        // No display needed: draw into an invisible window of the standard size, or of the size
        // FORNALIA_HEADLESS_SIZE names ("1920x1080"), to see the game as a larger screen shows it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        width = DEFAULT_WIDTH;
        height = DEFAULT_HEIGHT;
        if (const char* size = std::getenv("FORNALIA_HEADLESS_SIZE")) {
            int w = 0, h = 0;
            char rest = 0;
            if (std::sscanf(size, "%dx%d%c", &w, &h, &rest) == 2 && w >= 640 && h >= 360 && w <= 7680 && h <= 4320) {
                width = w;
                height = h;
            }
        }
        fullscreen = false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GLView: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    ownsSdlVideo_ = true;
    // SDL starts with text input on; keep the input-method window away until a text field asks for it.
    SDL_StopTextInput();
    viewName_ = viewName;

    const GLContextAttrs& attrs = glview_detail::g_contextAttrs;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    // Clipping needs the stencil whatever the caller asked.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, std::max(8, attrs.stencilBits));
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desktop;
    SDL_Rect usable{};
    const bool placed = !fullscreen && !headless && SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const Size wanted{float(width), float(height)};
    const Rect usableArea(float(usable.x), float(usable.y), float(usable.w), float(usable.h));
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Full screen is the display's own size.
        width = desktop.w;
        height = desktop.h;
    } else if (placed) {
        // The window and its frame fit the screen's usable area (no panel or dock over it), at the game's shape;
        // the frame is guessed until the desktop has drawn it.
        const Rect fitted = ViewFit::placeWindow(wanted, usableArea, glview_detail::kGuessedFrame);
        width = std::max(1, int(fitted.size.width));
        height = std::max(1, int(fitted.size.height));
        x = int(fitted.origin.x);
        y = int(fitted.origin.y);
    }
    window_ = SDL_CreateWindow(viewName.c_str(), x, y, width, height, flags);
    if (!window_) {
        log("GLView: cannot open the window: %s", SDL_GetError());
        return false;
    }
    if (placed) {
        usableArea_ = usableArea;
        wantedSize_ = wanted;
        placementPending_ = true;
        placementDeadline_ = SDL_GetTicks() + glview_detail::kFrameWaitMs;
        SDL_PumpEvents();  // the frame's size may already be told; the events stay queued for the game
        placeWithinFrame();
    }
    fullscreen_ = fullscreen;
    SDL_SetWindowMinimumSize(window_, glview_detail::kMinWindowWidth, glview_detail::kMinWindowHeight);
    setWindowIcon();

    glContext_ = SDL_GL_CreateContext(window_);
    if (glContext_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
        SDL_GL_SetSwapInterval(0);  // the loop paces frames itself
        glview_detail::keepGraphicsDriverLoaded();
        auto gl = std::make_unique<GLRenderer>();
        if (gl->isReady()) renderer_ = std::move(gl);
    }
    if (!renderer_) {
        if (!headless) {
            log("GLView: no usable OpenGL 3.3 context: %s", SDL_GetError());
            return false;
        }
        log("GLView: no OpenGL context in headless mode; frames are not drawn");
        auto none = std::make_unique<NullRenderer>();
        none->setSkipsUnreadFrames(true);  // a screenshot asked for is still drawn
        renderer_ = std::move(none);
    }
    renderer_->setPresentCallback([this] { swapBuffers(); });

    updateSizes();
    Director::getInstance()->setRenderer(renderer_.get());
    return true;
}

bool GLView::placeWithinFrame() {
    if (!placementPending_ || !window_) return true;
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool told =
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0;
    if (!told) {
        // No frame (no window manager), or one that never says: the guessed placement stands.
        if (SDL_TICKS_PASSED(SDL_GetTicks(), placementDeadline_)) placementPending_ = false;
        return !placementPending_;
    }
    placementPending_ = false;
    // Most desktops put the frame, not the window, where the window was asked to go: placed again with the
    // frame's real size, the window and its frame fit the usable area.
    const ViewFit::WindowFrame frame{float(left), float(top), float(right), float(bottom)};
    const Rect fitted = ViewFit::placeWindow(wantedSize_, usableArea_, frame);
    SDL_SetWindowSize(window_, std::max(1, int(fitted.size.width)), std::max(1, int(fitted.size.height)));
    SDL_SetWindowPosition(window_, int(fitted.origin.x), int(fitted.origin.y));
    return true;
}

void GLView::setWindowIcon() {
    // The icon the build draws from the game's icon recipe; without it the window keeps the system's default.
    const std::string path = FileUtils::getInstance()->getDefaultResourceRootPath() + "Icons/fornalia.png";
    Image icon;
    if (!window_ || !icon.initWithImageFile(path)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), icon.getWidth(), icon.getHeight(), 32,
                                                              icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

GLView::~GLView() {
    Director* director = Director::getInstance();
    if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
    if (director->getOpenGLView() == this) director->setOpenGLView(nullptr);
    if (window_ && glContext_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
    renderer_.reset();
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsSdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLView::isDrawingPixels() const { return renderer_ && renderer_->drawsPixels(); }

std::string GLView::describeDriver() const {
    if (!window_ || !glContext_ || !isDrawingPixels()) return "no OpenGL (frames are not drawn)";
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VENDOR) + "; " + text(GL_RENDERER) + "; OpenGL " + text(GL_VERSION);
}

void GLView::end() {
    closed_ = true;
    if (window_) SDL_HideWindow(window_);
}

void GLView::swapBuffers() {
    if (window_ && glContext_ && !closed_) SDL_GL_SwapWindow(window_);
}

void GLView::waitForFrame() {
    if (window_ && glContext_ && !closed_ && isDrawingPixels()) glFinish();
}

void GLView::updateSizes() {
    if (!window_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (w <= 0 || h <= 0) return;  // minimised
    if (pw <= 0 || ph <= 0) pw = w, ph = h;
    // The scene keeps the size it was first laid out at; a window of another size shows it scaled to fit, with
    // bars on the sides left over, and its input comes back through the same fit.
    if (!viewSizeSet_) {
        frameSize_ = Size(float(w), float(h));
        viewSizeSet_ = true;
    }
    windowSize_ = Size(float(w), float(h));
    fit_ = ViewFit::fit(frameSize_, windowSize_);
    input_.setFit(fit_);
    const float pixelsPerPointX = float(pw) / float(w), pixelsPerPointY = float(ph) / float(h);
    const Size shown = fit_.getShownSize();
    const int shownWide = std::max(1, int(std::lround(shown.width * pixelsPerPointX)));
    const int shownHigh = std::max(1, int(std::lround(shown.height * pixelsPerPointY)));
    if (renderer_) {
        renderer_->setViewSize(frameSize_, shownWide, shownHigh);
        // From the bottom-left, as OpenGL counts.
        renderer_->setViewOrigin(int(std::lround(fit_.getOffset().x * pixelsPerPointX)),
                                 int(std::lround((float(h) - fit_.getOffset().y - shown.height) * pixelsPerPointY)));
    }
    Director::getInstance()->setWinSize(frameSize_);
}

void GLView::resizeWindow(int width, int height) {
    if (!window_ || fullscreen_ || width <= 0 || height <= 0) return;
    placementPending_ = false;  // a size asked for now wins over the first placement
    SDL_SetWindowSize(window_, width, height);
    updateSizes();
}

void GLView::setFrameSize(float width, float height) {
    if (!window_ || fullscreen_ || isHeadless()) return;
    placementPending_ = false;  // a size asked for now wins over the first placement
    SDL_SetWindowSize(window_, int(width * frameZoomFactor_), int(height * frameZoomFactor_));
    updateSizes();
}

void GLView::setFrameZoomFactor(float zoomFactor) {
    if (zoomFactor > 0) frameZoomFactor_ = zoomFactor;
}

void GLView::setFullscreen() {
    if (!window_ || isHeadless()) return;
    placementPending_ = false;  // a size asked for now wins over the first placement
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("GLView: cannot switch to full screen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = true;
    updateSizes();
}

void GLView::setWindowed(int width, int height) {
    if (!window_ || isHeadless()) return;
    placementPending_ = false;  // a size asked for now wins over the first placement
    SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = false;
    if (width > 0 && height > 0) {
        SDL_SetWindowSize(window_, int(width * frameZoomFactor_), int(height * frameZoomFactor_));
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    updateSizes();
}

void GLView::setViewName(const std::string& name) {
    viewName_ = name;
    if (window_) SDL_SetWindowTitle(window_, name.c_str());
}

void GLView::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void GLView::setCursorLocked(bool locked) {
    cursorLocked_ = locked;
    if (window_) SDL_SetWindowGrab(window_, locked ? SDL_TRUE : SDL_FALSE);
}

void GLView::setBackground(bool background) {
    if (background == inBackground_) return;
    inBackground_ = background;
    if (background) input_.cancelTouch();  // the button may come up outside the window
    if (focusCallback_) focusCallback_(background);
}

bool GLView::pollEvents() {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) handleEvent(event);
    if (placementPending_ && !fullscreen_ && placeWithinFrame()) updateSizes();
    return !closed_;
}

void GLView::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        Director::getInstance()->end();
        break;
    case SDL_WINDOWEVENT:
        if (window_ && event.window.windowID != SDL_GetWindowID(window_)) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateSizes(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            Director::getInstance()->end();
            break;
        default: break;
        }
        break;
    case SDL_MOUSEMOTION: input_.mouseMove(Vec2(float(event.motion.x), float(event.motion.y))); break;
    case SDL_MOUSEBUTTONDOWN:
        input_.mouseDown(WindowInput::mouseButtonFromSdl(event.button.button),
                         Vec2(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        input_.mouseUp(WindowInput::mouseButtonFromSdl(event.button.button),
                       Vec2(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEWHEEL: {
        float x = float(event.wheel.x), y = float(event.wheel.y);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
        input_.mouseWheel(x, WindowInput::scrollYFromSdl(y));
        break;
    }
    case SDL_TEXTINPUT: ui::TextInputHub::getInstance()->insertText(event.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.type == SDL_KEYDOWN) {
            // Editing keys go to the focused text field too (key repeats included).
            SDL_Keycode sym = event.key.keysym.sym;
            if (sym == SDLK_BACKSPACE) ui::TextInputHub::getInstance()->deleteBackward();
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) ui::TextInputHub::getInstance()->insertText("\n");
        }
        EventKeyboard::KeyCode key = WindowInput::keyCodeFromSdl(event.key.keysym.sym);
        if (key == EventKeyboard::KeyCode::KEY_NONE) break;
        if (event.type == SDL_KEYDOWN) input_.keyDown(key);
        else input_.keyUp(key);
        break;
    }
    default: break;
    }
}

}  // namespace engine
