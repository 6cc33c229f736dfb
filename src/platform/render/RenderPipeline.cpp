/*
 * Turns a prepared RenderBatch into GL draw calls. Init builds four shader programs, two detail
 * levels of each primitive mesh, and the particle and sky vertex arrays. Draw then streams the
 * batch's instances into one shared buffer and runs its passes in a fixed order: shadow map,
 * opaque, sky, translucent, particles. Upload records where each primitive's run begins in that
 * buffer, and DrawLists reads those offsets, so it must follow an Upload of the same batch. A GL
 * name of zero means "not created", which lets Shutdown run before, after or between calls to
 * Init.
 */
#include "platform/render/RenderPipeline.h"

#include <array>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/log/Log.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderBatch.h"

namespace korvath {

namespace {

// Shaders keep to what GLSL 3.30 core and GLSL ES 3.00 share; the version line is chosen at Init.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
out vec3 vWorld;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    // The cofactor matrix keeps normals perpendicular under non-uniform scale.
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    vNormal = dot(c0, cross(c1, c2)) < 0.0 ? -n : n;
    vColor = aColor;
    vShadow = uLightViewProjection * vec4(world, 1.0);
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Lit returns 1 (unshadowed) when shadows are off or the point lies outside the shadow map, so
// ground beyond the fitted area stays bright. Otherwise it averages four lookups half a texel off
// centre. Full shadow still keeps a quarter of the diffuse term. Haze is linear between uFog.x and
// uFog.y: with 40 and 90, a point 65 from the eye is mixed half way to the fog colour. A range
// that is empty gives no haze.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uAmbient;
uniform float uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;
float Lit() {
    vec3 s = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (uShadows < 0.5 || any(lessThan(s, vec3(0.0))) || any(greaterThan(s, vec3(1.0)))) return 1.0;
    float d = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, s + vec3(-d, -d, 0.0)) + texture(uShadowMap, s + vec3(d, -d, 0.0)) +
                texture(uShadowMap, s + vec3(-d, d, 0.0)) + texture(uShadowMap, s + vec3(d, d, 0.0));
    return sum * 0.25;
}
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDirection), 0.0);
    float shade = diffuse > 0.0 ? Lit() : 1.0;
    float light = uAmbient * (0.85 + 0.15 * n.y) + (1.0 - uAmbient) * diffuse * mix(0.25, 1.0, shade);
    vec3 lit = vColor.rgb * light;
    float haze = uFog.y > uFog.x ? clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(lit, uFogColor, haze), vColor.a);
}
)";

// Uses the same attribute locations as the lit shader, so both programs draw from the same vertex
// arrays. Location 1, the normal, is simply not read.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
uniform mat4 uViewProjection;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p), 1.0);
}
)";

// The shadow framebuffer has its draw buffer set to none, so the colour written here goes nowhere;
// the pass only leaves depth.
constexpr const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Corners run from -0.5 to 0.5, so aPositionSize.w is the full width of the quad. Doubling them
// gives the fragment shader a disc of radius 1 that touches the quad's edges.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// r is the squared distance from the centre, so no root is needed. The fade is flat in the middle
// and steep at the rim: half way out r is 0.25 and alpha keeps 1 - 0.0625, about 94 percent.
constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

// One triangle over the whole screen at the far plane: only pixels nothing else covered pay for it.
constexpr const char* kSkyVertex = R"(
out vec2 vScreen;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vScreen = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes to get its view ray. The root makes the colour
// leave the horizon quickly: a ray with y = 0.25 is already half way to the zenith. Rays below the
// horizon clamp to the plain horizon colour, which is also the fog colour.
constexpr const char* kSkyFragment = R"(
in vec2 vScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vScreen, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = clamp(ray.y, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(up)), 1.0);
}
)";

// One struct serves all four programs. A uniform that a program lacks keeps location -1, which GL
// ignores when it is set.
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, lightViewProjection = -1, lightDirection = -1, ambient = -1, shadows = -1,
          shadowTexel = -1, shadowMap = -1, cameraRight = -1, cameraUp = -1, eye = -1, fogColor = -1, fog = -1,
          inverseViewProjection = -1, zenith = -1, horizon = -1;
};

// The vertex array remembers the index buffer and attribute layout, but the buffers are still
// owned here and deleted separately.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// Returns the shader name, or 0 after logging the compiler's message. A failed shader is deleted
// here, so the caller has nothing to release.
GLuint Compile(GLenum stage, const std::string& header, const char* body, const char* what) {
    GLuint s = glCreateShader(stage);
    // GL joins the two strings in order. The header has to be first because #version must precede
    // everything but comments and white space.
    const char* parts[] = {header.c_str(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("RenderPipeline: the ", what, stage == GL_VERTEX_SHADER ? " vertex" : " fragment",
                   " shader does not compile: ", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// On success fills p with the program and its uniform locations; on failure p.id is 0 and both
// shaders are released.
bool Link(Program& p, const std::string& header, const char* vertex, const char* fragment, const char* what) {
    // Both stages are compiled before either result is checked, so one run reports the errors of
    // both.
    GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, what);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment, what);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Deleting an attached shader only marks it: GL keeps it until the program itself is deleted,
    // so there is nothing more to track.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("RenderPipeline: the ", what, " shaders do not link: ", log);
        glDeleteProgram(p.id);
        // Zeroed so that the Shutdown which follows a failed Init does not delete the name a
        // second time.
        p.id = 0;
        return false;
    }
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.lightViewProjection = glGetUniformLocation(p.id, "uLightViewProjection");
    p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.shadows = glGetUniformLocation(p.id, "uShadows");
    p.shadowTexel = glGetUniformLocation(p.id, "uShadowTexel");
    p.shadowMap = glGetUniformLocation(p.id, "uShadowMap");
    p.cameraRight = glGetUniformLocation(p.id, "uCameraRight");
    p.cameraUp = glGetUniformLocation(p.id, "uCameraUp");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.inverseViewProjection = glGetUniformLocation(p.id, "uInverseViewProjection");
    p.zenith = glGetUniformLocation(p.id, "uZenith");
    p.horizon = glGetUniformLocation(p.id, "uHorizon");
    return true;
}

// The per-instance rows and colour, read from the instance buffer at `first`.
void PointInstances(size_t first) {
    // The draw call used here has no base instance, so a run is chosen by moving the attribute
    // pointers to its first instance. This needs the target vertex array and the instance buffer
    // bound beforehand, and an Instance that starts with four consecutive vec4s, matching
    // locations 2 to 5.
    const GLsizei stride = sizeof(RenderBatch::Instance);
    // With a buffer bound to GL_ARRAY_BUFFER the "pointer" is a byte offset into it, not an
    // address.
    const char* base = reinterpret_cast<const char*>(first * sizeof(RenderBatch::Instance));
    for (GLuint a = 0; a < 4; ++a)
        glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride, base + a * sizeof(glm::vec4));
}

} // namespace

// Holds all GL names and the CPU copy of the instances, which keeps GL types out of the header.
struct RenderPipeline::Impl {
    // Set only at the very end of Init, so Draw refuses to run on a half-built pipeline.
    bool ready = false;
    Program lit, depth, particle, sky;
    // [0] full detail, [1] low detail, per primitive.
    std::array<std::array<GpuMesh, RenderBatch::kPrimitives>, 2> meshes{};
    // Shared by every mesh vertex array; each of them refers to this buffer by name.
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;   // bytes
    GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
    GLuint skyVao = 0;  // no attributes: the sky's corners come from the vertex index
    size_t particleCapacity = 0;   // bytes
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    std::vector<RenderBatch::Instance> staging;   // every list, in draw order
    // Index in staging of the first instance, by detail and primitive. Written by Upload and valid
    // until the next one.
    std::array<std::array<size_t, RenderBatch::kPrimitives>, 2> firstOf{};

    // Remembers a failed attempt, so the warning and the allocation are not repeated each frame.
    // Shutdown clears it.
    bool shadowUnavailable = false;

    bool EnsureShadowMap();
    void Upload(const RenderBatch& batch);
    // Selects which part of each run DrawLists draws; shader, blending and target are the caller's
    // business.
    enum class Pass { Shadow, Opaque, Translucent };
    int DrawLists(const RenderBatch& batch, Pass pass);
};

RenderPipeline::RenderPipeline() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it. It makes no GL calls, so
// GL objects are released only through Shutdown.
RenderPipeline::~RenderPipeline() = default;

bool RenderPipeline::ready() const { return impl_->ready; }

bool RenderPipeline::Init() {
    // Makes Init repeatable: objects from an earlier call are freed before their names are
    // overwritten.
    Shutdown();
    Impl& d = *impl_;
    // GLSL ES has no default precision for floats in fragment shaders or for sampler2DShadow, so
    // the ES header supplies both. Desktop GLSL needs neither.
    const std::string header = epoxy_is_desktop_gl() ? "#version 330 core\n"
                                                     : "#version 300 es\nprecision highp float;\n"
                                                       "precision highp sampler2DShadow;\n";
    if (!Link(d.lit, header, kLitVertex, kLitFragment, "lit") ||
        !Link(d.depth, header, kDepthVertex, kDepthFragment, "shadow") ||
        !Link(d.particle, header, kParticleVertex, kParticleFragment, "particle") ||
        !Link(d.sky, header, kSkyVertex, kSkyFragment, "sky")) {
        // Some programs may have linked before the one that failed; this releases them.
        Shutdown();
        return false;
    }

    // Created before the mesh loop because PointInstances ties each vertex array to whichever
    // buffer is bound at that moment.
    glGenBuffers(1, &d.instanceBuffer);
    for (size_t detail = 0; detail < 2; ++detail)
    for (size_t p = 0; p < RenderBatch::kPrimitives; ++p) {
        PrimitiveMesh mesh = PrimitiveMesh::Build(Primitive(p), detail ? PrimitiveMesh::Detail::Low : PrimitiveMesh::Detail::Full);
        GpuMesh& g = d.meshes[detail][p];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        // The normal is read directly after the position, at an offset of one vec3.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                              reinterpret_cast<const void*>(sizeof(glm::vec3)));
        glGenBuffers(1, &g.indices);
        // The element buffer binding is part of the vertex array, so it has to be made while g.vao
        // is bound. DrawLists then needs no index buffer binding of its own.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
        // Indices are 16 bit, matching GL_UNSIGNED_SHORT in DrawLists; a mesh can therefore
        // address at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint16_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        g.indexCount = GLsizei(mesh.indices.size());
        // The GL_ARRAY_BUFFER binding is not stored in the vertex array; each attribute captures
        // it when its pointer is set. Switching here makes locations 2 to 5 read instances while 0
        // and 1 stay on the mesh.
        glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
        for (GLuint a = 2; a < 6; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 advances the attribute once per instance rather than once per vertex.
            glVertexAttribDivisor(a, 1);
        }
        PointInstances(0);
    }

    // Two triangles forming a unit square around the origin, as x, y pairs.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &d.particleVao);
    glBindVertexArray(d.particleVao);
    glGenBuffers(1, &d.particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, d.particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &d.particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, d.particleBuffer);
    for (GLuint a = 1; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        // Location 1 reads position and size, location 2 the colour one vec4 later, so a Particle
        // must start with those two in that order.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(RenderBatch::Particle),
                              reinterpret_cast<const void*>((a - 1) * sizeof(glm::vec4)));
    }
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &d.skyVao);
    glBindVertexArray(0);

    d.ready = true;
    return true;
}

// Each name is tested and then zeroed, so a second call, or one before Init, does nothing. The
// staging vector keeps its memory.
void RenderPipeline::Shutdown() {
    Impl& d = *impl_;
    for (Program* p : {&d.lit, &d.depth, &d.particle, &d.sky})
        if (p->id) {
            glDeleteProgram(p->id);
            *p = {};
        }
    for (auto& set : d.meshes)
        for (GpuMesh& g : set) {
            if (g.vao) glDeleteVertexArrays(1, &g.vao);
            if (g.vertices) glDeleteBuffers(1, &g.vertices);
            if (g.indices) glDeleteBuffers(1, &g.indices);
            g = {};
        }
    for (GLuint* b : {&d.instanceBuffer, &d.particleCorners, &d.particleBuffer})
        if (*b) {
            glDeleteBuffers(1, b);
            *b = 0;
        }
    if (d.particleVao) glDeleteVertexArrays(1, &d.particleVao);
    if (d.skyVao) glDeleteVertexArrays(1, &d.skyVao);
    if (d.shadowFramebuffer) glDeleteFramebuffers(1, &d.shadowFramebuffer);
    if (d.shadowTexture) glDeleteTextures(1, &d.shadowTexture);
    d.particleVao = d.skyVao = d.shadowFramebuffer = d.shadowTexture = 0;
    // These describe the storage of the buffers just deleted; new ones start out empty.
    d.instanceCapacity = d.particleCapacity = 0;
    // Lets the next Init try the shadow map again, possibly on another context.
    d.shadowUnavailable = false;
    d.ready = false;
}

// Packs each primitive's run as casters, opaque, translucent, so that one contiguous range serves
// each pass. With 3 casters, 2 opaque and 1 translucent starting at index 10, the shadow pass
// draws 10 to 12, the opaque pass 10 to 14 and the translucent pass 15 alone.
void RenderPipeline::Impl::Upload(const RenderBatch& batch) {
    staging.clear();
    for (size_t detail = 0; detail < 2; ++detail)
        for (size_t p = 0; p < RenderBatch::kPrimitives; ++p) {
            const RenderBatch::List& l = detail ? batch.distant[p] : batch.lists[p];
            firstOf[detail][p] = staging.size();
            staging.insert(staging.end(), l.casters.begin(), l.casters.end());
            staging.insert(staging.end(), l.opaque.begin(), l.opaque.end());
            staging.insert(staging.end(), l.translucent.begin(), l.translucent.end());
        }
    const size_t bytes = staging.size() * sizeof(RenderBatch::Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) {
        // Grows half as much again as needed, so a slowly growing scene does not reallocate every
        // frame: 1000 bytes reserve 1500. The capacity does not shrink until Shutdown.
        instanceCapacity = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), staging.data());

    const size_t particleBytes = batch.particles.size() * sizeof(RenderBatch::Particle);
    // With no particles the buffer keeps its old contents, which is harmless because Draw skips
    // the particle pass in that case.
    if (particleBytes) {
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        if (particleBytes > particleCapacity) particleCapacity = particleBytes + particleBytes / 2;
        // Fresh storage each time, for the same reason as the instance buffer above.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(particleBytes), batch.particles.data());
    }
}

// Made on the first shadowed frame: portraits never need its memory.
bool RenderPipeline::Impl::EnsureShadowMap() {
    // The framebuffer name doubles as the "already made" flag.
    if (shadowFramebuffer) return true;
    if (shadowUnavailable) return false;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapPixels, kShadowMapPixels, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering on a comparing depth texture blends the results of the comparisons, not the
    // depths, which softens each of the four lookups in the lit shader.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed for sampler2DShadow: a lookup returns how far the reference depth passes the test, 1
    // where it is no deeper than the stored caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFramebuffer);
    GLint previous = 0;
    // The caller may be drawing into its own framebuffer, so the binding is saved and put back
    // below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, and a draw or read buffer naming a missing one can make the
    // framebuffer incomplete on desktop GL.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        Log::Warning("RenderPipeline: no shadow map on this driver; the scene is drawn without shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer);
        // Must return to 0, or the first test in this method would report a usable map on the next
        // frame.
        shadowFramebuffer = 0;
        shadowUnavailable = true;
    }
    return complete;
}

// Draws one pass over both detail levels and returns the number of draw calls. The caller sets
// program, framebuffer, blending and depth state first; the last mesh's vertex array stays bound
// afterwards.
int RenderPipeline::Impl::DrawLists(const RenderBatch& batch, Pass pass) {
    int calls = 0;
    // PointInstances captures the current binding, and Upload may have left the particle buffer
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (size_t detail = 0; detail < 2; ++detail)
        for (size_t p = 0; p < RenderBatch::kPrimitives; ++p) {
            const RenderBatch::List& l = detail ? batch.distant[p] : batch.lists[p];
            // Casters and opaque instances both begin at the start of the run; only the
            // translucent range has to skip ahead.
            size_t first = firstOf[detail][p], count = 0;
            switch (pass) {
                case Pass::Shadow: count = l.casters.size(); break;
                case Pass::Opaque: count = l.casters.size() + l.opaque.size(); break;
                case Pass::Translucent:
                    first += l.casters.size() + l.opaque.size();
                    count = l.translucent.size();
                    break;
            }
            // Empty runs cost no state changes and are not counted as calls.
            if (count == 0) continue;
            // Shadows are soft at a few centimetres a texel: low detail casts them as well.
            const GpuMesh& mesh = meshes[pass == Pass::Shadow ? 1 : detail][p];
            // Planes lie on other surfaces (tiles and markers on the ground): pulled
            // a little toward the eye, they win the depth test instead of flickering.
            const bool decal = pass != Pass::Shadow && (p == size_t(Primitive::Plane) || p == size_t(Primitive::Disc));
            if (decal) {
                glEnable(GL_POLYGON_OFFSET_FILL);
                // Negative values move depth towards the viewer: the first scales with the
                // surface's slope, the second is a constant step.
                glPolygonOffset(-1.0f, -4.0f);
            }
            glBindVertexArray(mesh.vao);
            PointInstances(first);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
            // Only undone for decals. In the shadow pass Draw has switched on an offset of its
            // own, which must last for the whole pass.
            if (decal) glDisable(GL_POLYGON_OFFSET_FILL);
            ++calls;
        }
    return calls;
}

// The target's colour and depth are not cleared here; only the shadow map is. Returns 0 and draws
// nothing when the pipeline is not ready or the viewport is empty.
int RenderPipeline::Draw(const RenderBatch& batch) {
    Impl& d = *impl_;
    if (!d.ready || batch.viewport.x <= 0 || batch.viewport.y <= 0) return 0;
    int calls = 0;
    // Comes before the passes because it fills both the buffer and the offsets that DrawLists
    // uses.
    d.Upload(batch);

    // Remembered so that the shadow pass can return to the caller's framebuffer.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal rather than less: the sky is drawn at depth exactly 1, which must still pass
    // against a depth buffer cleared to 1.
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writes must be on before the shadow map is cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The batch's wish is tested first, so the map is not allocated for batches that want no
    // shadows.
    const bool shadows = batch.shadows && d.EnsureShadowMap();
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFramebuffer);
        glViewport(0, 0, kShadowMapPixels, kShadowMapPixels);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes casters slightly away from the light, so that surfaces do not shade themselves
        // through depth rounding.
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(d.depth.id);
        glUniformMatrix4fv(d.depth.viewProjection, 1, GL_FALSE, glm::value_ptr(batch.lightViewProjection));
        calls += d.DrawLists(batch, Impl::Pass::Shadow);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    }

    glViewport(0, 0, batch.viewport.x, batch.viewport.y);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // Applied right to left: world to camera first, then camera to clip space.
    const glm::mat4 viewProjection = batch.projection * batch.view;
    glUseProgram(d.lit.id);
    glUniformMatrix4fv(d.lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(d.lit.lightViewProjection, 1, GL_FALSE, glm::value_ptr(batch.lightViewProjection));
    glUniform3fv(d.lit.lightDirection, 1, glm::value_ptr(batch.lightDirection));
    glUniform1f(d.lit.ambient, batch.ambient);
    glUniform1f(d.lit.shadows, shadows ? 1.0f : 0.0f);
    glUniform1f(d.lit.shadowTexel, 1.0f / float(kShadowMapPixels));
    glActiveTexture(GL_TEXTURE0);
    // The name is 0 if no map was ever made; uShadows is 0 then and the shader returns before
    // sampling.
    glBindTexture(GL_TEXTURE_2D, d.shadowTexture);
    glUniform1i(d.lit.shadowMap, 0);
    glUniform3fv(d.lit.eye, 1, glm::value_ptr(batch.cameraPosition));
    // Haze fades to the horizon colour, so distant ground merges with the sky behind it.
    glUniform3fv(d.lit.fogColor, 1, glm::value_ptr(batch.sky.horizon));
    // An empty range switches the haze off in the shader, so a batch without sky has no fog
    // either.
    const glm::vec2 fog = batch.sky.on ? glm::vec2(batch.sky.fogStart, batch.sky.fogEnd) : glm::vec2(0);
    glUniform2fv(d.lit.fog, 1, glm::value_ptr(fog));
    calls += d.DrawLists(batch, Impl::Pass::Opaque);

    if (batch.sky.on) {
        // After the opaque pass, at the far plane, so the depth test drops every covered pixel.
        glDisable(GL_CULL_FACE);
        // The sky only fills uncovered pixels and has no depth worth keeping.
        glDepthMask(GL_FALSE);
        glUseProgram(d.sky.id);
        const glm::mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(d.sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3fv(d.sky.zenith, 1, glm::value_ptr(batch.sky.zenith));
        glUniform3fv(d.sky.horizon, 1, glm::value_ptr(batch.sky.horizon));
        glBindVertexArray(d.skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
        glEnable(GL_CULL_FACE);
        // The translucent pass uses the lit shader again. Its uniforms are stored in the program,
        // so they need not be set twice.
        glUseProgram(d.lit.id);
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up correctly. Alpha 0.5 over
    // an opaque pixel gives 0.5 + 1 * 0.5 = 1; using the colour factors it would fall to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent surfaces are still hidden by opaque ones, but do not write depth and so cannot
    // cut holes in each other or in the particles.
    glDepthMask(GL_FALSE);
    calls += d.DrawLists(batch, Impl::Pass::Translucent);

    if (!batch.particles.empty()) {
        // Quads are built from the camera's axes, so their winding is not relied on.
        glDisable(GL_CULL_FACE);
        glUseProgram(d.particle.id);
        glUniformMatrix4fv(d.particle.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        // The camera's axes in world space: the rows of the view's rotation.
        const glm::vec3 right(batch.view[0][0], batch.view[1][0], batch.view[2][0]);
        const glm::vec3 up(batch.view[0][1], batch.view[1][1], batch.view[2][1]);
        glUniform3fv(d.particle.cameraRight, 1, glm::value_ptr(right));
        glUniform3fv(d.particle.cameraUp, 1, glm::value_ptr(up));
        glBindVertexArray(d.particleVao);
        // Six corners per instance, blended in the batch's order, so the batch must already be
        // sorted far to near.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(batch.particles.size()));
        ++calls;
    }

    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Switched back on because a masked depth buffer would ignore the caller's next clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    return calls;
}

} // namespace korvath
