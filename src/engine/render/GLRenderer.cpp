#include "engine/render/GLRenderer.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PictureMemory.h"

namespace engine {

namespace glrenderer_detail {
uint64_t g_nextGeneration = 1;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec4 uTransform;  // scale x, scale y, offset x, offset y: world points -> clip space
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaThreshold;  // < 0 except while writing a clipping mask
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vTexCoord) * vColor;
    if (color.a <= uAlphaThreshold) discard;
    fragColor = color;
}
)";

GLuint compileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("GLRenderer: shader failed to compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void applyBlend(const BlendFunc& f) {
    if (f == BlendFunc::DISABLE) {
        glBlendFunc(GL_ONE, GL_ZERO);
    } else {
        // Colour as asked; alpha always accumulates coverage, so render targets keep a sound alpha.
        glBlendFuncSeparate(f.src, f.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The rows a frame copy reads back at a time.
constexpr size_t kCopyBandBytes = 256 * 1024;

// A software driver keeps each texture in memory it allocates from the process's heap, and memory the process
// touches for the first time costs far more than the copy into it (on this game's test machines a 4 MB page
// took 35-85 ms fresh against 0.4 ms in reused memory). A scene change frees the old scene's pictures just
// before it makes the new ones, so the heap keeps what it frees for them instead of handing it back: pictures
// of up to 32 MB come from the heap, and up to 128 MB of freed memory stay ready at its top.
constexpr int kHeapPictureBytes = 32 << 20;
constexpr int kKeptFreeBytes = 128 << 20;

void keepFreedMemoryForPictures() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, kHeapPictureBytes);
        mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
        return true;
    }();
    (void)done;
}

// Every thread allocates from the one heap, set before any thread is started. A heap of a thread's own keeps
// its free top for ever under the trim threshold above: the page decoder's threads, whose pages the main
// thread frees once they are on the graphics card, would each hold a scene change's worth of freed pages
// (20-30 MB each) that neither the next pictures nor the system get back.
const bool g_oneHeap = [] {
    mallopt(M_ARENA_MAX, 1);
    return true;
}();

// Memory ready for the first pictures, warmed while the splash shows: about what the title shows (its sheets'
// pages come in only as far as it asks for their frames). A start scene that asks for more warms the rest
// during its scene change, a step at a time.
constexpr size_t kLaunchWarmBytes = size_t(24) << 20;
}  // namespace glrenderer_detail

GLRenderer::GLRenderer() {
    generation_ = glrenderer_detail::g_nextGeneration++;
    glrenderer_detail::keepFreedMemoryForPictures();
    static const bool warmedAtLaunch = [] {
        picture_memory::warm(glrenderer_detail::kLaunchWarmBytes);
        return true;
    }();
    (void)warmedAtLaunch;
    alive_ = std::make_shared<bool>(true);
    if (epoxy_gl_version() < 33) {
        log("GLRenderer: OpenGL 3.3 is needed, the context offers %d.%d", epoxy_gl_version() / 10,
            epoxy_gl_version() % 10);
        return;
    }
    // A driver may answer null for either name.
    auto driverName = [](GLenum which) {
        const GLubyte* name = glGetString(which);
        return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
    };
    setGpuNames(driverName(GL_VENDOR), driverName(GL_RENDERER));
    if (!buildProgram()) return;
    // The renderer's one program is built: the driver may let go of what its shader compiler keeps (a software
    // driver's built-in function tables, about 6 MB of the heap for as long as the game runs). A program built
    // later compiles all the same, the driver reading them in again.
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    const uint8_t white[4] = {255, 255, 255, 255};
    Texture2D::setDevice(this);
    whiteTexture_ = createTexture(1, 1, white, false);
    ready_ = glGetError() == GL_NO_ERROR && whiteTexture_ != 0;
    if (!ready_) {
        log("GLRenderer: set-up failed");
        Texture2D::setDevice(nullptr);
    }
}

GLRenderer::~GLRenderer() {
    picture_memory::handOver(true);
    *alive_ = false;
    if (Texture2D::getDevice() == this) Texture2D::setDevice(nullptr);
    if (!ready_) return;
    glDeleteTextures(1, &whiteTexture_);
    if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

bool GLRenderer::buildProgram() {
    GLuint vs = glrenderer_detail::compileShader(GL_VERTEX_SHADER, glrenderer_detail::kVertexShader);
    GLuint fs = glrenderer_detail::compileShader(GL_FRAGMENT_SHADER, glrenderer_detail::kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        log("GLRenderer: shader program failed to link: %s", text);
        return false;
    }
    uTransform_ = glGetUniformLocation(program_, "uTransform");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    uAlphaThreshold_ = glGetUniformLocation(program_, "uAlphaThreshold");
    return true;
}

// --- textures --------------------------------------------------------------------------------------------

uint32_t GLRenderer::createTexture(int w, int h, const uint8_t* pixels, bool antiAlias) {
    picture_memory::handOver(false);
    picture_memory::used(size_t(w) * size_t(h) * 4);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    GLint filter = antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        logOnce("glrenderer.texture", "GLRenderer: could not make a %dx%d texture", w, h);
        boundTexture_ = 0;
        return 0;
    }
    boundTexture_ = name;
    textureBytes_[name] = size_t(w) * size_t(h) * 4;
    return name;
}

void GLRenderer::uploadTextureRows(uint32_t name, int w, int firstRow, int rows, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    boundTexture_ = name;
}

bool GLRenderer::readyForTexture(int w, int h) { return picture_memory::readyFor(size_t(w) * size_t(h) * 4); }

void GLRenderer::setTextureFiltering(uint32_t name, bool antiAlias) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint filter = antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    boundTexture_ = name;
}

void GLRenderer::deleteTexture(uint32_t name) {
    GLuint n = name;
    glDeleteTextures(1, &n);
    if (boundTexture_ == name) boundTexture_ = 0;
    // The driver frees the texture's memory into the heap, where the next pictures find it warm.
    if (auto it = textureBytes_.find(name); it != textureBytes_.end()) {
        picture_memory::gaveBack(it->second);
        textureBytes_.erase(it);
    }
}

// --- frame and state -------------------------------------------------------------------------------------

void GLRenderer::useCommonState() {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

void GLRenderer::backendBeginFrame() {
    if (!ready_) return;
    picture_memory::frameDrawn();
    forgetCachedState();
}

void GLRenderer::forgetCachedState() {
    // Other code (texture uploads, render-target set-up) may have touched bindings since.
    stateReady_ = false;
    boundTexture_ = 0;
    blendKnown_ = false;
    lastAlphaThreshold_ = -2;
    std::memset(lastTransform_, 0, sizeof lastTransform_);
}

int GLRenderer::targetPixelsWide() const { return boundTarget_ ? boundTarget_->getPixelsWide() : getViewPixelsWide(); }

int GLRenderer::targetPixelsHigh() const { return boundTarget_ ? boundTarget_->getPixelsHigh() : getViewPixelsHigh(); }

void GLRenderer::backendBindTarget(RenderTarget* target, const Rect& worldRect) {
    if (!ready_) return;
    boundTarget_ = target;
    boundWorldRect_ = worldRect;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : 0);
    // The window's picture may sit inside bars (a window of another shape than the scene's).
    glViewport(targetOriginX(), targetOriginY(), targetPixelsWide(), targetPixelsHigh());
}

int GLRenderer::targetOriginX() const { return boundTarget_ ? 0 : getViewOriginX(); }

int GLRenderer::targetOriginY() const { return boundTarget_ ? 0 : getViewOriginY(); }

void GLRenderer::worldToPixels(const Rect& world, int& x, int& y, int& w, int& h) const {
    const Rect& shown = boundWorldRect_;
    float sx = shown.size.width > 0 ? targetPixelsWide() / shown.size.width : 1;
    float sy = shown.size.height > 0 ? targetPixelsHigh() / shown.size.height : 1;
    float x0 = (world.getMinX() - shown.getMinX()) * sx, x1 = (world.getMaxX() - shown.getMinX()) * sx;
    float y0 = (world.getMinY() - shown.getMinY()) * sy, y1 = (world.getMaxY() - shown.getMinY()) * sy;
    if (targetIsFlipped()) {
        float h0 = targetPixelsHigh() - y1, h1 = targetPixelsHigh() - y0;
        y0 = h0, y1 = h1;
    }
    x = int(std::lround(x0));
    y = int(std::lround(y0));
    w = std::max(0, int(std::lround(x1)) - x);
    h = std::max(0, int(std::lround(y1)) - y);
    x += targetOriginX();
    y += targetOriginY();
}

void GLRenderer::backendSetScissor(bool enabled, const Rect& worldRect) {
    if (!ready_) return;
    scissorEnabled_ = enabled;
    scissorWorld_ = worldRect;
    if (!enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    int x, y, w, h;
    worldToPixels(worldRect, x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
}

void GLRenderer::backendSetStencil(const std::vector<StencilLevel>& levels) {
    if (!ready_) return;
    GLuint testMask = 0, testRef = 0;
    int bitIndex = 0;
    bool writing = false;
    GLuint writeBit = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const StencilLevel& level = levels[i];
        if (!level.active) continue;
        GLuint bit = 1u << bitIndex++;
        if (level.writing && i + 1 == levels.size()) {
            writing = true;
            writeBit = bit;
            continue;
        }
        if (level.writing) continue;  // an unfinished mask below the top does not clip yet
        testMask |= bit;
        if (!level.inverted) testRef |= bit;
    }
    if (writing) {
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        colorMaskOff_ = true;
        glStencilMask(writeBit);
        // The fragment always fails the test and the failure writes the level's bit.
        glStencilFunc(GL_NEVER, writeBit, writeBit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        return;
    }
    if (colorMaskOff_) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        colorMaskOff_ = false;
    }
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (testMask == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(testRef), testMask);
}

void GLRenderer::backendClearStencilLevel(const std::vector<StencilLevel>& levels, const Rect& worldRect) {
    if (!ready_) return;
    int activeLevels = 0;
    for (const StencilLevel& level : levels) activeLevels += level.active ? 1 : 0;
    if (activeLevels == 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    worldToPixels(worldRect, x, y, w, h);
    // A pixel more on each side: the rasteriser rounds the mask's edges to whole pixels.
    x = std::max(0, x - 1), y = std::max(0, y - 1);
    w += 2, h += 2;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glStencilMask(1u << (activeLevels - 1));
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMask(0);
    if (scissorEnabled_) backendSetScissor(true, scissorWorld_);
    else glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::backendClear(const Color4F& color) {
    if (!ready_) return;
    float a = std::clamp(color.a, 0.0f, 1.0f);
    glClearColor(color.r * a, color.g * a, color.b * a, a);
    glClearStencil(0);
    glStencilMask(0xFF);
    if (colorMaskOff_) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (colorMaskOff_) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(0);
}

void GLRenderer::backendDraw(const Batch& batch) {
    if (!ready_) return;
    if (batch.texture && boundTarget_ && batch.texture == boundTarget_->getTexture()) {
        logOnce("glrenderer.feedback", "GLRenderer: a render target cannot draw its own texture");
        return;
    }
    if (!stateReady_) {
        useCommonState();
        stateReady_ = true;
    }
    const Rect& shown = boundWorldRect_;
    float sx = shown.size.width > 0 ? 2.0f / shown.size.width : 1;
    float sy = shown.size.height > 0 ? 2.0f / shown.size.height : 1;
    float transform[4];
    if (targetIsFlipped()) {
        // Render targets keep row 0 at the top like every loaded texture: world top -> clip bottom.
        transform[0] = sx, transform[1] = -sy, transform[2] = -1.0f - shown.getMinX() * sx;
        transform[3] = 1.0f + shown.getMinY() * sy;
    } else {
        transform[0] = sx, transform[1] = sy, transform[2] = -1.0f - shown.getMinX() * sx;
        transform[3] = -1.0f - shown.getMinY() * sy;
    }
    if (std::memcmp(transform, lastTransform_, sizeof transform) != 0) {
        glUniform4fv(uTransform_, 1, transform);
        std::memcpy(lastTransform_, transform, sizeof transform);
    }
    if (batch.alphaThreshold != lastAlphaThreshold_) {
        glUniform1f(uAlphaThreshold_, batch.alphaThreshold);
        lastAlphaThreshold_ = batch.alphaThreshold;
    }

    GLuint name = whiteTexture_;
    if (batch.texture) {
        GLuint uploaded = batch.texture->ensureUploaded();
        if (uploaded) name = uploaded;
    }
    if (name != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture_ = name;
    }
    if (!blendKnown_ || batch.blendFunc != lastBlend_) {
        glrenderer_detail::applyBlend(batch.blendFunc);
        lastBlend_ = batch.blendFunc;
        blendKnown_ = true;
    }

    // Stream the batch into the next free part of the buffers; when they are full, orphan them and start
    // over, so the driver never waits for a draw still using the old contents.
    size_t vbytes = batch.vertexCount * sizeof(Vertex);
    size_t ibytes = batch.indexCount * sizeof(uint32_t);
    if (vboUsed_ + vbytes > vboCapacity_ || iboUsed_ + ibytes > iboCapacity_) {
        vboCapacity_ = std::max(vboCapacity_, std::max(vbytes * 2, size_t(1) << 20));
        iboCapacity_ = std::max(iboCapacity_, std::max(ibytes * 2, size_t(1) << 19));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboCapacity_), nullptr, GL_STREAM_DRAW);
        vboUsed_ = iboUsed_ = 0;
    }
    // Unsynchronised: the ranges written were never used since the buffers were last orphaned.
    const GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (void* dst = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(vboUsed_), GLsizeiptr(vbytes), access)) {
        std::memcpy(dst, batch.vertices, vbytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    if (void* dst = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, GLintptr(iboUsed_), GLsizeiptr(ibytes), access)) {
        std::memcpy(dst, batch.indices, ibytes);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
    glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(iboUsed_), GLint(vboUsed_ / sizeof(Vertex)));
    // Keep the next batch's vertices aligned to whole vertices.
    vboUsed_ += (vbytes + sizeof(Vertex) - 1) / sizeof(Vertex) * sizeof(Vertex);
    iboUsed_ += ibytes;
}

// --- render targets --------------------------------------------------------------------------------------

bool GLRenderer::backendCreateTarget(RenderTarget& target) {
    if (!ready_) return false;
    Texture2D* texture = target.getTexture();
    GLuint colour = texture ? texture->ensureUploaded() : 0;
    if (!colour) return false;
    GLuint fbo = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    if (target.hasDepthStencil()) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.getPixelsWide(), target.getPixelsHigh());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glStencilMask(0xFF);
        if (colorMaskOff_) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bool scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClear(depth ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        if (colorMaskOff_) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, boundTarget_ ? boundTarget_->framebuffer : 0);
    if (!complete) {
        glDeleteFramebuffers(1, &fbo);
        if (depth) glDeleteRenderbuffers(1, &depth);
        logOnce("glrenderer.fbo", "GLRenderer: a %dx%d render target is not complete", target.getPixelsWide(),
                target.getPixelsHigh());
        return false;
    }
    target.framebuffer = fbo;
    target.depthStencil = depth;
    std::weak_ptr<bool> alive = alive_;
    target.releaseBackend = [alive](RenderTarget& t) {
        auto flag = alive.lock();
        if (!flag || !*flag) return;
        GLuint f = t.framebuffer, d = t.depthStencil;
        glDeleteFramebuffers(1, &f);
        if (d) glDeleteRenderbuffers(1, &d);
    };
    return true;
}

bool GLRenderer::backendReadPixels(Image& out) {
    if (!ready_) return false;
    int w = targetPixelsWide(), h = targetPixelsHigh();
    out = Image(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glReadPixels(targetOriginX(), targetOriginY(), w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    bool flipped = targetIsFlipped();
    for (int row = 0; row < h; ++row) {
        // The window's framebuffer has its bottom row first; render targets are already top-down.
        const uint8_t* src = raw.data() + size_t(flipped ? row : h - 1 - row) * w * 4;
        uint8_t* dst = out.data() + size_t(row) * w * 4;
        for (int x = 0; x < w; ++x, src += 4, dst += 4) {
            unsigned a = src[3];
            if (a == 255 || a == 0) {
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            } else {  // back to straight alpha
                dst[0] = uint8_t(std::min(255u, (src[0] * 255u + a / 2) / a));
                dst[1] = uint8_t(std::min(255u, (src[1] * 255u + a / 2) / a));
                dst[2] = uint8_t(std::min(255u, (src[2] * 255u + a / 2) / a));
            }
            dst[3] = uint8_t(a);
        }
    }
    return glGetError() == GL_NO_ERROR;
}

void GLRenderer::backendCopyFrame(Texture2D* texture) {
    if (!ready_ || !texture) return;
    const GLuint name = texture->ensureUploaded();
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (!name || w <= 0 || h <= 0) return;
    const int x = getViewOriginX(), y = getViewOriginY();
    const int viewWide = getViewPixelsWide(), viewHigh = getViewPixelsHigh();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    bool copied = false;
    if (viewWide == w && viewHigh == h) {
        // Read back and handed in again: a software driver only copies rows for this, where a blit would run a
        // shader of its own, which such a driver compiles the first time (tens of milliseconds). A band of rows
        // at a time through a small buffer, so the copy needs no second frame's worth of memory on the way.
        const size_t rowBytes = size_t(w) * 4;
        const int bandRows = std::max(1, int(glrenderer_detail::kCopyBandBytes / rowBytes));
        std::vector<uint8_t> band(rowBytes * size_t(std::min(bandRows, h)));
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture_ = name;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int first = 0; first < h; first += bandRows) {
            const int rows = std::min(bandRows, h - first);
            glReadPixels(x, y + first, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            // The window's rows run bottom-up, the texture's top-down.
            uint8_t* data = band.data();
            for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(data + size_t(top) * rowBytes, data + size_t(top + 1) * rowBytes,
                                 data + size_t(bottom) * rowBytes);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h - first - rows, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        }
        copied = glGetError() == GL_NO_ERROR;
    } else {
        // Another size: the graphics card scales it on the way, flipping the rows as it goes.
        if (!copyFramebuffer_) glGenFramebuffers(1, &copyFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // The scissor would cut the copy short.
            const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(x, y, x + viewWide, y + viewHigh, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            if (scissor) glEnable(GL_SCISSOR_TEST);
            copied = glGetError() == GL_NO_ERROR;
        }
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, boundTarget_ ? boundTarget_->framebuffer : 0);
    if (!copied)
        logOnce("glrenderer.framecopy", "GLRenderer: a frame could not be copied; its picture stays as it was");
}

}  // namespace engine
