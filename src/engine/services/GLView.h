#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context and the GLRenderer that draws into it.
// Creating a view opens the window (windowed at 1366x768 unless told, made smaller to fit the screen's usable
// area at the same shape, or full screen at the display's size),
// makes the renderer, and hands both the renderer and the window size to the Director. The application loop
// calls pollEvents() once a frame: window events become size changes and background/foreground calls, and
// pointer and key input becomes engine events through WindowInput (the left mouse button is also the touch).
//
// Headless runs (FORNALIA_HEADLESS=1) use SDL's offscreen video driver: the same OpenGL path draws into an
// invisible 1366x768 window, so screenshots work with no display. When no OpenGL context can be made there,
// the view falls back to the null renderer.
//
// The view is a Ref: the application keeps the one it runs with. The sizes it reports are in points, which
// are the window's own units (framebuffer pixels may differ on high-density screens).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/ViewFit.h"
#include "engine/events/WindowInput.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;

// What the OpenGL context is asked for; set before the view is created.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class GLView : public Ref {
public:
    static constexpr int DEFAULT_WIDTH = 1366, DEFAULT_HEIGHT = 768;

    // A resizable window of the default size.
    static GLView* create(const std::string& viewName);
    // A window of the given size (points) times the zoom factor.
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f,
                                  bool resizable = false);
    // A window of the default size.
    static GLView* createWithScreenSize(const std::string& viewName, bool resizable = false);
    // Full screen at the desktop's current mode.
    static GLView* createWithFullScreen(const std::string& viewName);

    ~GLView() override;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // True when FORNALIA_HEADLESS asks for an invisible window.
    static bool isHeadless();

    bool isOpenGLReady() const { return window_ != nullptr && renderer_ != nullptr; }
    // True when frames are drawn by OpenGL (false: the null renderer stands in).
    bool isDrawingPixels() const;
    // The graphics driver's vendor, renderer and OpenGL version, for the log and crash reports.
    std::string describeDriver() const;
    Renderer* getRenderer() const { return renderer_.get(); }
    // Closes the window; the loop ends.
    void end();
    bool isClosed() const { return closed_; }
    void swapBuffers();
    // Waits until the driver has drawn everything asked of it so far. The software driver of headless runs
    // queues frames without bound when nothing waits for them, so the loop calls this after every frame.
    void waitForFrame();

    // Handles every pending window and input event; returns false once the window was asked to close.
    bool pollEvents();
    // Handles one SDL event (pollEvents uses it; tests feed events through it).
    void handleEvent(const SDL_Event& event);

    // --- sizes ------------------------------------------------------------------------------------
    // The scene's size in points (the visible size): the window's size when it opened. A window resized later
    // shows the scene scaled to fit, centred between bars (getWindowFit), and maps its input back through that.
    Size getFrameSize() const { return frameSize_; }
    // The window's own size in points now, and how the scene is fitted into it.
    Size getWindowSize() const { return windowSize_; }
    const ViewFit& getWindowFit() const { return fit_; }
    // Resizes a windowed view to `width` x `height` window points and fits the scene into it (what a resize by
    // the player does; headless runs use it to try sizes).
    void resizeWindow(int width, int height);
    // Resizes a windowed view (full screen ignores it).
    void setFrameSize(float width, float height);
    Size getVisibleSize() const { return frameSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    // The part of the window free of notches and rounded corners: the whole visible rectangle here.
    Rect getSafeAreaRect() const { return getVisibleRect(); }
    // Window size multiplier applied when a windowed view is made or resized (1 = points as they are).
    void setFrameZoomFactor(float zoomFactor);
    float getFrameZoomFactor() const { return frameZoomFactor_; }

    // --- window modes -----------------------------------------------------------------------------
    void setFullscreen();
    void setWindowed(int width, int height);
    bool isFullscreen() const { return fullscreen_; }
    void setViewName(const std::string& name);
    const std::string& getViewName() const { return viewName_; }

    // --- cursor -----------------------------------------------------------------------------------
    void setCursorVisible(bool visible);
    bool isCursorVisible() const { return cursorVisible_; }
    // Keeps the pointer inside the window.
    void setCursorLocked(bool locked);
    bool isCursorLocked() const { return cursorLocked_; }

    // --- background -------------------------------------------------------------------------------
    // Called with true when the window is minimised or loses focus and with false when it comes back
    // (the Application connects these to its background and foreground calls).
    void setFocusCallback(std::function<void(bool inBackground)> callback) { focusCallback_ = std::move(callback); }
    bool isInBackground() const { return inBackground_; }

    WindowInput& getInput() { return input_; }

protected:
    GLView() = default;
    bool initWindow(const std::string& viewName, int width, int height, bool fullscreen, bool resizable);

private:
    void updateSizes();
    void setWindowIcon();
    void setBackground(bool background);
    // Places the window again once the desktop tells the size of the frame it drew round it (a few events after
    // the window opens); true once done or given up.
    bool placeWithinFrame();

    std::string viewName_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Size frameSize_{float(DEFAULT_WIDTH), float(DEFAULT_HEIGHT)};
    Size windowSize_{float(DEFAULT_WIDTH), float(DEFAULT_HEIGHT)};
    bool viewSizeSet_ = false;
    ViewFit fit_;
    float frameZoomFactor_ = 1.0f;
    bool fullscreen_ = false;
    bool closed_ = false;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    bool inBackground_ = false;
    bool ownsSdlVideo_ = false;
    // The first placement, waiting for the frame's size: the screen's usable area, the size asked, and until when.
    bool placementPending_ = false;
    Rect usableArea_;
    Size wantedSize_;
    uint32_t placementDeadline_ = 0;
    std::function<void(bool)> focusCallback_;
    WindowInput input_;
};

// The desktop view under the name the game's start-up code uses.
using GLViewImpl = GLView;

}  // namespace engine
