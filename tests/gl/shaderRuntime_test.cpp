// SPDX-License-Identifier: MIT
// shaderRuntime_test.cpp -- the shader runtime and Shader on Mesa: the parameter walk, deferred
// values, the state matrices, the context's ownership, the profile and the failure messages
#include "flight/PlayerShield.h"
#include "view/Shader.h"
#include "view/cgSetup.h"
#include "platform/shaderRuntime.h"
#include "tests/support/EglContext.h"
#include "tests/support/paths.h"
#include "tests/support/pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A private folder for program sources, removed with the object.
class SourceFolder {
  public:
    SourceFolder() {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
        // The string then keeps its own copy.
        char pattern[] = "/tmp/skarvion-shader.XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~SourceFolder() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    const std::string& dir() const { return dir_; }
    // A file of the same name is overwritten, which the test of changed text relies on. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is returned.
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

  private:
    std::string dir_;
};

// The order is that of shader.parameters, so a name's position here is the index that
// setParameter4f and setParameter1f take.
std::vector<std::string> leafNames(const Shader& shader) {
    std::vector<std::string> names;
    for (CGparameter p : shader.parameters)
        names.push_back(cgGetParameterName(p));
    return names;
}

// Gives -1 for a name that is no active uniform, such as an attribute or a uniform the compiler
// dropped.
GLint uniformLocation(const Shader& shader, const std::string& name) {
    return glGetUniformLocation(cgGLGetProgramID(shader.program), name.c_str());
}

// The filler of -99 stays when GL refuses the query, so a wrong name shows up as -99 and cannot
// pass for a uniform that holds zero.
std::vector<float> uniformValues(const Shader& shader, const std::string& name, int count) {
    // GL writes the whole uniform, up to a 4 x 4 matrix, however few values are wanted.
    std::vector<float> values(std::max<size_t>(16, size_t(count)), -99.0f);
    glGetUniformfv(cgGLGetProgramID(shader.program), uniformLocation(shader, name), values.data());
    values.resize(size_t(count));
    return values;
}

// Starts at -1 because 0 is a real answer: no program in use.
GLint currentProgram() {
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// A one-colour program of the given declarations; body is the rest of main after the position.
std::string program(const std::string& declarations, const std::string& body) {
    // The declarations must include ModelViewProj, since main always uses it.
    return "#version 110\n" + declarations +
           "\nvoid main() {\n    gl_Position = ModelViewProj * gl_Vertex;\n" + body + "\n}\n";
}

// Each test gets a fresh GL context with the runtime started on it. TearDown runs before the
// members are destroyed, so the programs are released while the GL context still exists.
class ShaderRuntime : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        ASSERT_TRUE(initCg());
    }
    void TearDown() override { shutdownCg(); }

    EglContext gl{32, 32};
    SourceFolder folder;
};

TEST_F(ShaderRuntime, ParameterWalkFlattensStructsAndArraysInDeclarationOrder) {
    // The game's program is read whole, white space included, so the first case walks the very
    // text that the shields use.
    const std::string shieldSource = [] {
        std::ifstream in(gamePath("shield.cg"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The leaves are the names expected in index order. A struct or an array has no entry of its
    // own, only its members or elements do.
    struct Case {
        std::string source;
        std::vector<std::string> leaves;
        const char* what;
    } cases[] = {
        {shieldSource,
         {"ModelViewProj", "ModelViewIT", "spare[0]", "spare[1]", "hitVec", "colour", "phase"},
         "the game's program: hit 4, colour 5, phase 6"},
        {program("struct Pair { vec4 first; float second; };\nuniform Pair pair;\n"
                 "uniform mat4 ModelViewProj;\nuniform mat4 ModelViewIT;\nuniform vec4 a, b;\n"
                 "uniform vec4 hitVec;\nuniform vec4 colour;\nuniform float phase;",
                 "gl_FrontColor = pair.first * pair.second + a + b + hitVec + colour * phase +"
                 " ModelViewIT[0];"),
         {"pair.first", "pair.second", "ModelViewProj", "ModelViewIT", "a", "b", "hitVec", "colour",
          "phase"},
         "a struct of two at the front shifts every later index by two"},
        {program("uniform mat4 ModelViewProj;\nuniform vec4 trio[3];\nuniform float after;",
                 "gl_FrontColor = trio[0] + trio[1] + trio[2] * after;"),
         {"ModelViewProj", "trio[0]", "trio[1]", "trio[2]", "after"},
         "an array of three counts three"},
        {program("struct Light { vec4 colour; float power; };\nattribute vec4 offset;\n"
                 "uniform Light lights[2];\nuniform mat4 ModelViewProj;",
                 "gl_FrontColor = offset + lights[0].colour * lights[0].power + "
                 "lights[1].colour * lights[1].power;"),
         {"offset", "lights[0].colour", "lights[0].power", "lights[1].colour", "lights[1].power",
          "ModelViewProj"},
         "attributes count; an array of structs goes element by element, member by member"},
        {program("uniform mat4 ModelViewProj;", "gl_FrontColor = vec4(1.0);"),
         {"ModelViewProj"},
         "fewer than seven leaves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes over the same file. That works because a changed text is compiled
        // afresh even under a known path.
        Shader shader(folder.write("walk.glsl", c.source));
        ASSERT_TRUE(shader.valid);
        EXPECT_EQ(leafNames(shader), c.leaves);

        // Index i reaches the uniform of the i-th leaf: give each its own value and read GL's.
        for (size_t i = 0; i < shader.parameters.size(); ++i)
            shader.setParameter4f(int(i), float(i + 1), 0, 0, 1);
        // The values were set with the program out of use and reach GL here. In the first case
        // colour is leaf 5, so it must read 6 below.
        shader.bind();
        for (size_t i = 0; i < c.leaves.size(); ++i) {
            const std::string& name = c.leaves[i];
            if (name == "ModelViewProj" || name == "ModelViewIT" ||
                uniformLocation(shader, name) < 0)
                continue; // set from GL's matrices at bind; or an attribute or a dropped uniform
            EXPECT_EQ(uniformValues(shader, name, 1)[0], float(i + 1)) << name;
        }
        shader.unbind();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(ShaderRuntime, NamedLookupAndTheTreeAccessors) {
    // One struct, one array and one matrix, in that order, give the lookups below a parameter of
    // each kind to step through.
    Shader shader(folder.write(
        "tree.glsl",
        program("struct Pair { vec4 first; float second; };\nuniform Pair pair;\n"
                "uniform vec4 trio[3];\nuniform mat4 ModelViewProj;",
                "gl_FrontColor = pair.first * pair.second + trio[0] + trio[1] + trio[2];")));
    ASSERT_TRUE(shader.valid);
    const CGparameter pair = cgGetNamedParameter(shader.program, "pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(cgGetParameterType(pair), CG_STRUCT);
    EXPECT_EQ(cgGetParameterType(cgGetFirstStructParameter(pair)), CG_FLOAT4);
    EXPECT_EQ(cgGetNamedParameter(shader.program, "pair.first"), nullptr) << "top level only";
    EXPECT_EQ(cgGetNamedParameter(shader.program, "missing"), nullptr);
    EXPECT_EQ(shader.modelViewProj, cgGetNamedParameter(shader.program, "ModelViewProj"));
    // The program declares no ModelViewIT, so its handle stays null and the shader is valid all
    // the same.
    EXPECT_EQ(shader.modelViewIT, nullptr);

    // The next parameter is the struct's neighbour at the top level, not its own second member.
    const CGparameter trio = cgGetNextParameter(pair);
    EXPECT_EQ(cgGetParameterType(trio), CG_ARRAY);
    // Dimension 0 holds the three elements. There is no dimension 1, and asking for it gives 0,
    // not an error.
    EXPECT_EQ(cgGetArraySize(trio, 0), 3);
    EXPECT_EQ(cgGetArraySize(trio, 1), 0);
    EXPECT_EQ(cgGetNextParameter(cgGetArrayParameter(trio, 0)), nullptr) << "elements stand alone";
    // The elements run from 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(cgGetArrayParameter(trio, 3), nullptr);
    EXPECT_EQ(cgGetArrayParameter(trio, -1), nullptr);
    // CG_SOURCE tells how a program's text is supplied. It is not a name space of parameters, so
    // there is no first one to return.
    EXPECT_EQ(cgGetFirstParameter(shader.program, CG_SOURCE), nullptr);
}

TEST_F(ShaderRuntime, FewerThanSevenLeavesCompilesBindsAndIgnoresTheRest) {
    Shader shader(folder.write(
        "small.glsl", program("uniform mat4 ModelViewProj;", "gl_FrontColor = vec4(0, 1, 0, 1);")));
    ASSERT_TRUE(shader.valid);
    ASSERT_EQ(shader.parameters.size(), 1u);
    // Only index 0 exists. The list tries below the range, just past it, the three indices the
    // shield sets, and far beyond; each must be ignored without a GL error.
    for (int index : {-1, 1, 4, 5, 6, 1000})
        shader.setParameter4f(index, Vector3(1, 2, 3), 1);
    shader.setParameter1f(6, 5);

    // On a black ground the green pixel read below can come only from this program.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    shader.bind();
    EXPECT_EQ(currentProgram(), GLint(cgGLGetProgramID(shader.program)));
    // The rectangle spans -1 to 1 both ways, so pixel (16, 16) in the middle of the 32 x 32
    // surface lies well inside it.
    glRectf(-1, -1, 1, 1);
    shader.unbind();
    EXPECT_EQ(currentProgram(), 0);
    EXPECT_TRUE(nearColour(readPixel(16, 16), {0, 255, 0, 255})) << readPixel(16, 16);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ShaderRuntime, ValuesWaitForTheProgramToBeBound) {
    Shader shader(gamePath("shield.cg"));
    ASSERT_TRUE(shader.valid);
    // Leaf 5 is the colour in the game's program, and leaf 6 is the phase.
    shader.setParameter4f(5, 0, 0.5f, 1, 0.5f);
    // Linking sets uniforms to zero, so four zeros show that the value is still held back.
    EXPECT_EQ(uniformValues(shader, "colour", 4), std::vector<float>({0, 0, 0, 0}))
        << "not in use: GL would refuse the value";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    shader.bind();
    EXPECT_EQ(uniformValues(shader, "colour", 4), std::vector<float>({0, 0.5f, 1, 0.5f}));
    shader.setParameter1f(6, 3.5f); // in use: at once
    EXPECT_EQ(uniformValues(shader, "phase", 1)[0], 3.5f);
    shader.unbind();

    // Out of use again: GL keeps the 3.5 until the next bind delivers the 7.
    shader.setParameter1f(6, 7);
    EXPECT_EQ(uniformValues(shader, "phase", 1)[0], 3.5f);
    shader.bind();
    EXPECT_EQ(uniformValues(shader, "phase", 1)[0], 7.0f);
    shader.unbind();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ShaderRuntime, StateMatricesFollowGlsMatricesAtBind) {
    Shader shader(gamePath("shield.cg"));
    ASSERT_TRUE(shader.valid);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // An off-axis rotation with an uneven scale makes the inverse transpose differ from the
    // model-view matrix itself, so mixing up the two, or forgetting to transpose, would show.
    glFrustum(-1, 1, -0.75, 0.75, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, -2, -10);
    glRotatef(30, 0.2f, 1, 0.4f);
    glScalef(2, 1, 0.5f);
    float projection[16], modelView[16], expected[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    // The product is built on a pushed copy of the model-view matrix. The pop must come before the
    // bind, which reads GL's current matrices.
    glPushMatrix(); // GL itself computes the product for reference
    glLoadMatrixf(projection);
    glMultMatrixf(modelView);
    glGetFloatv(GL_MODELVIEW_MATRIX, expected);
    glPopMatrix();

    shader.bind();
    const std::vector<float> mvp = uniformValues(shader, "ModelViewProj", 16);
    const std::vector<float> it = uniformValues(shader, "ModelViewIT", 16);
    shader.unbind();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(mvp[size_t(i)], expected[i], 1e-5) << "element " << i;
    // The inverse transpose: its transpose times the model-view matrix is the identity.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // GL stores matrices by columns, so this is the dot product of column r of the one
            // with column c of the other, which is an entry of transpose times matrix.
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += it[size_t(4 * r + k)] * modelView[4 * c + k];
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5) << "row " << r << " column " << c;
        }

    // Scaling x by 0 makes the determinant 0. All sixteen values must then be zero, not left over
    // from the bind above.
    glScalef(0, 1, 1); // singular: no inverse
    shader.bind();
    EXPECT_EQ(uniformValues(shader, "ModelViewIT", 16), std::vector<float>(16, 0.0f));
    shader.unbind();
}

TEST_F(ShaderRuntime, TheContextOwnsItsPrograms) {
    // This context is separate from the game's gCgContext, which stays alive for TearDown to
    // release.
    CGcontext context = cgCreateContext();
    ASSERT_NE(context, nullptr);
    const std::string path = folder.write(
        "owned.glsl", program("uniform mat4 ModelViewProj;", "gl_FrontColor = vec4(1.0);"));
    CGprogram first =
        cgCreateProgramFromFile(context, CG_SOURCE, path.c_str(), gCgProfile, "main", nullptr);
    CGprogram second =
        cgCreateProgramFromFile(context, CG_SOURCE, path.c_str(), gCgProfile, "main", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The GL names are taken now, because the program handles belong to the context and cannot be
    // asked once it is destroyed.
    const GLuint ids[2] = {cgGLGetProgramID(first), cgGLGetProgramID(second)};
    cgGLEnableProfile(gCgProfile);
    cgGLBindProgram(second); // in use when the context goes
    EXPECT_EQ(currentProgram(), GLint(ids[1]));

    // GL puts off deleting a program that is in use. The second program must therefore be taken
    // out of use as well, or glIsProgram would still know it below.
    cgDestroyContext(context);
    EXPECT_EQ(currentProgram(), 0);
    for (GLuint id : ids)
        EXPECT_FALSE(glIsProgram(id)) << id;
    cgGLDisableProfile(gCgProfile);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ShaderRuntime, ShutdownReleasesTheGamesContext) {
    Shader shader(gamePath("shield.cg"));
    ASSERT_TRUE(shader.valid);
    // The name is fetched before the shutdown, which ends the handle's life. The Shader object
    // itself is destroyed only after its context is gone.
    const GLuint id = cgGLGetProgramID(shader.program);
    EXPECT_TRUE(glIsProgram(id));
    shutdownCg();
    EXPECT_EQ(gCgContext, nullptr);
    EXPECT_FALSE(glIsProgram(id));
    shutdownCg(); // again, as TearDown does: nothing left to release
}

// Every craft that dies and is replaced makes a new shield: they share the program compiled from
// the same file and text (a compile a spawn grew a long game's memory), and a file whose text has
// changed is compiled afresh.
TEST_F(ShaderRuntime, ShieldsShareTheProgramOfTheSameText) {
    // This Shader is gone at the end of the statement, yet the later ones must get the same GL
    // program: it belongs to the context, not to the Shader that first asked for it.
    const GLuint first = cgGLGetProgramID(Shader(gamePath("shield.cg")).program);
    for (int spawn = 0; spawn < 20; ++spawn) {
        Shader shader(gamePath("shield.cg"));
        ASSERT_TRUE(shader.valid);
        EXPECT_EQ(cgGLGetProgramID(shader.program), first);
        EXPECT_EQ(shader.parameters.size(), 7u);
    }
    const std::string body = "void main() { gl_Position = vec4(0.0); }\n";
    // Nothing in main uses a or b, but they count as parameters all the same, because the walk
    // goes by the declarations in the text.
    const std::string path = folder.write("changing.glsl", "uniform float a;\n" + body);
    const GLuint before = cgGLGetProgramID(Shader(path).program);
    folder.write("changing.glsl", "uniform float a;\nuniform float b;\n" + body);
    // Same path, new text. A match on the path alone would give back the old program with its
    // single parameter.
    const Shader after(path);
    EXPECT_NE(cgGLGetProgramID(after.program), before);
    EXPECT_EQ(after.parameters.size(), 2u);

    shutdownCg(); // the programs go with the context, and are forgotten
    ASSERT_TRUE(initCg());
    const Shader again(gamePath("shield.cg"));
    EXPECT_TRUE(again.valid);
    // A handle remembered across the shutdown would name a program that GL no longer has.
    EXPECT_TRUE(glIsProgram(cgGLGetProgramID(again.program)));
}

TEST_F(ShaderRuntime, TheProfileIsTheNewestGlslTheDriverCompiles) {
    // The profile is the GLSL version as a plain number and goes straight into the #version line.
    // With a profile of 120, a program of version 120 must compile and one of 130 must not.
    ASSERT_GE(gCgProfile, 110);
    ASSERT_LT(gCgProfile, 1000);
    const std::string body = "void main() { gl_Position = vec4(0.0); }\n";
    Shader newest(
        folder.write("newest.glsl", "#version " + std::to_string(gCgProfile) + "\n" + body));
    EXPECT_TRUE(newest.valid);
    // The failure is expected, so the driver's message is caught and dropped to keep it out of the
    // test's output.
    testing::internal::CaptureStderr();
    Shader newer(
        folder.write("newer.glsl", "#version " + std::to_string(gCgProfile + 10) + "\n" + body));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(newer.valid);
}

// Runs fn with standard error captured and returns what was written.
template <typename Fn> std::string stderrOf(Fn fn) {
    // Only one capture of standard error can be active at a time, so fn must not start another.
    testing::internal::CaptureStderr();
    fn();
    return testing::internal::GetCapturedStderr();
}

// Every craft compiles the program for its own shield; a missing file is named once a run, not
// once a craft (eight rivals and their spawns would repeat it a dozen times).
TEST_F(ShaderRuntime, MissingProgramFileGivesOneLineAndInvisibleShields) {
    // The path given to the shields is relative, so the test has to move the whole process to a
    // folder where it names nothing.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder.dir().c_str()), 0); // a working folder without "shield.cg"
    Vector3 position(0, 0, 0);
    // The shields are kept beyond the capture, because they are drawn and asked about points
    // further down.
    std::unique_ptr<PlayerShield> shields[2];
    const std::string errors = stderrOf([&] {
        shields[0] = std::make_unique<PlayerShield>(&position, 0.6f, "shield.cg");
        shields[1] = std::make_unique<PlayerShield>(&position, 0.6f, "shield.cg");
    });
    // The working folder belongs to the whole process and the temporary one is removed with the
    // fixture, so the way back comes before the other checks.
    ASSERT_EQ(chdir(here), 0);
    // The comparison is for the whole output, so a second line from the second shield would fail
    // it.
    const std::string line = std::string("Shader(): shield.cg is missing: ") +
                             cgGetErrorString(CG_FILE_READ_ERROR) + " \n";
    EXPECT_EQ(errors, line);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (auto& shield : shields) {
        EXPECT_FALSE(shield->shader->valid);
        shield->hitTime = 1;
        shield->drawEffect(1.5f);
        // The point is 0.5 from the centre, within the 0.6 the shield was made with.
        EXPECT_TRUE(shield->containsPoint(Vector3(0.5f, 0, 0))) << "the sphere tests still work";
    }
    EXPECT_TRUE(nearColour(readPixel(16, 16), {0, 0, 0, 255})) << readPixel(16, 16);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A program that compiles but lacks what the shield sets, or has it of another type: one line
// naming the file and each problem, once however many shields; the shield still draws with it.
TEST_F(ShaderRuntime, ShieldProgramWithoutItsParametersIsNamedOnce) {
    // Only ModelViewProj is used here. The other parameters are judged by their declarations, so
    // they need no use in main.
    const std::string main = "void main() { gl_Position = ModelViewProj * gl_Vertex; }\n";
    // The two matrices are leaves 0 and 1. With two spare vectors after them, the impact point
    // comes to leaf 4, the colour to 5 and the phase to 6.
    const std::string matrices = "uniform mat4 ModelViewProj;\nuniform mat4 ModelViewIT;\n";
    // In the second case a third spare vector fills the place of the absent matrix. The later
    // leaves keep their indices 4, 5 and 6, so only the matrix is reported.
    struct Case {
        std::string declarations;
        const char* problems; // "" for none
    } cases[] = {
        {matrices + "uniform vec4 spare[2];\nuniform vec4 hitVec;\nuniform vec4 colour;\n"
                    "uniform float phase;\n",
         ""},
        {"uniform mat4 ModelViewProj;\nuniform vec4 spare[3];\nuniform vec4 hitVec;\n"
         "uniform vec4 colour;\nuniform float phase;\n",
         "\"ModelViewIT\" is missing"},
        {"uniform mat4 ModelViewProj;\nuniform mat3 ModelViewIT;\nuniform vec4 spare[2];\n"
         "uniform vec3 hitVec;\nuniform vec4 colour;\nuniform vec2 phase;\n",
         "\"ModelViewIT\" is a 3x3 matrix, not a 4x4 matrix; leaf 4 (the impact point) is a "
         "float3, not a float4; leaf 6 (the phase) is a float2, not a float"},
        {matrices, "leaf 4 (the impact point) is missing; leaf 5 (the colour) is missing; leaf 6 "
                   "(the phase) is missing"},
    };
    Vector3 position(0, 0, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case has a file name of its own, so a report already made for one cannot silence
        // the next.
        const std::string path =
            folder.write("shield" + std::to_string(i) + ".cg", c.declarations + main);
        const std::string errors = stderrOf([&] {
            // Three shields are made from the same file, while the text expected below holds the
            // report once.
            for (int craft = 0; craft < 3; ++craft)
                EXPECT_TRUE(PlayerShield(&position, 0.6f, path).shader->valid) << c.problems;
        });
        if (*c.problems == '\0')
            EXPECT_EQ(errors, "");
        else
            EXPECT_EQ(errors, "Shader(): " + path + " does not offer what the shield sets: " +
                                  c.problems + "; the shield may not show as it should\n");
    }
    const std::string game =
        stderrOf([&] { PlayerShield(&position, 0.6f, gamePath("shield.cg")); });
    EXPECT_EQ(game, "") << "the game's own program offers it all";
}

TEST_F(ShaderRuntime, FailureMessages) {
    struct Case {
        const char* source; // null: no file at all
        bool withContext;
        bool withListing; // the message carries the driver's listing
        const char* prefix;
        const char* mentions;
        const char* what;
    } cases[] = {
        {"void main() { gl_Position = ; }", true, true, "Shader Compile Error:\n ", "error",
         "a syntax error: the driver's listing"},
        {"uniform float unused;", true, true, "Shader Compile Error:\n ", "main",
         "no main: the link fails, shown with the driver's log"},
        {nullptr, true, false, "Shader(): ", "read", "no file"},
        {"void main() { gl_Position = vec4(0.0); }", false, false, "Shader(): ", "context",
         "no context"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null source means that the file is never written, so the path points into the folder
        // at nothing.
        const std::string path =
            c.source ? folder.write("failing.glsl", c.source) : folder.dir() + "/absent.glsl";
        if (!c.withContext)
            shutdownCg();
        // Starts true, so only the Shader's own answer can turn it false.
        bool valid = true;
        const std::string errors = stderrOf([&] { valid = Shader(path).valid; });
        EXPECT_FALSE(valid);
        EXPECT_EQ(errors.compare(0, std::string(c.prefix).size(), c.prefix), 0) << errors;
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << errors;
        // The length is checked first, because the substr below counts back two characters from
        // the end.
        ASSERT_GE(errors.size(), 2u);
        EXPECT_EQ(errors.substr(errors.size() - 2), " \n");
        EXPECT_NE(errors.find(path), std::string::npos) << "names the file: " << errors;
        if (c.withListing) {
            // With a listing the whole message is fixed: prefix, path, the driver's text as the
            // runtime kept it, then a space and a line end.
            EXPECT_EQ(errors,
                      std::string(c.prefix) + path + ": " + cgGetLastListing(gCgContext) + " \n");
        }
        if (!c.withContext) {
            // The runtime is started again, so this case leaves the fixture as it found it.
            ASSERT_TRUE(initCg());
        }
    }
}

// Files that are not what a program file should be: each message names the file and the cause,
// and none of them waits (a FIFO without a writer would block fopen for good).
TEST_F(ShaderRuntime, HostileProgramFilesAreNamedForWhatTheyAre) {
    const std::string fifo = folder.dir() + "/fifo.cg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The NUL is added as a string of length one, because a literal turned into a string would end
    // there. The line before it has 41 characters, bytes 0 to 40, so the NUL is byte 41 counted
    // from zero.
    const std::string nul =
        folder.write("nul.cg", std::string("void main() { gl_Position = vec4(0.0); }\n") +
                                   std::string(1, '\0') + "junk\n");
    const std::string read = cgGetErrorString(CG_FILE_READ_ERROR);
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {fifo, "Shader(): " + fifo + " is a FIFO (named pipe), not a file: " + read + " \n"},
        {folder.dir(), "Shader(): " + folder.dir() + " is a folder, not a file: " + read + " \n"},
        {"/dev/zero", "Shader(): /dev/zero is a device, not a file: " + read + " \n"},
        {nul,
         "Shader Compile Error:\n " + nul + ": a NUL byte at byte 41: the program is not text \n"},
    };
    // Each message is compared whole, so the kind of file, the path and the cause must all be
    // right.
    for (const auto& c : cases) {
        bool valid = true;
        const std::string errors = stderrOf([&] { valid = Shader(c.path).valid; });
        EXPECT_FALSE(valid) << c.path;
        EXPECT_EQ(errors, c.message);
    }
}

// An array sized by a macro reads as no leaves: every index after it would point one leaf early.
// The scan says so, and so does the cross-check with the uniforms the linked program reports.
TEST_F(ShaderRuntime, ParametersTheScanCannotCountAreSaid) {
    // The compiler expands SPARE, but the scan of the text does not. Colour is therefore read as
    // leaf 1, where the program's own order would make it 3. Using spare[1] in main keeps the
    // uniform in the linked program, so the cross-check can find it.
    const std::string path = folder.write(
        "macro.cg", "#define SPARE 2\nuniform mat4 ModelViewProj;\nuniform vec4 spare[SPARE];\n"
                    "uniform vec4 colour;\nvoid main() {\n    gl_Position = ModelViewProj * "
                    "gl_Vertex;\n    gl_FrontColor = colour + spare[1];\n}\n");
    // Starts false here, since this program is expected to compile.
    bool valid = false;
    std::vector<std::string> leaves;
    const std::string errors = stderrOf([&] {
        Shader shader(path);
        valid = shader.valid;
        // The names are copied out inside the capture, because the shader is destroyed when the
        // lambda returns.
        leaves = leafNames(shader);
    });
    EXPECT_TRUE(valid) << "the program itself is fine";
    EXPECT_EQ(leaves, (std::vector<std::string>{"ModelViewProj", "colour"}));
    // The scan's complaint comes first and the cross-check's second, each led by the path.
    EXPECT_EQ(errors, path +
                          ": the size of the array spare is not a number read here (a macro?): "
                          "it gives no parameters, and those after it come early\n" +
                          path +
                          ": the program's uniform spare (2 values) is not among the "
                          "declarations read: the parameters by index do not match the "
                          "program\n");

    const std::string quiet = stderrOf([&] { EXPECT_TRUE(Shader(gamePath("shield.cg")).valid); });
    EXPECT_EQ(quiet, "") << "the game's own program reads whole";
}

// The no-GLSL path on a real driver: Mesa made to report GL 1.5, which has no shader objects.
// Mesa reads the override once per process, so the case runs in a fresh child process.
TEST(ShaderRuntimeDeathTest, NoGlslMeansInvalidProfileType) {
    // In this style the child starts the test program anew, so the override is set before Mesa has
    // read its environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "1.5", 1);
            EglContext gl(16, 16);
            const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            if (!gl.ok() || !version || std::string(version).compare(0, 3, "1.5") != 0) {
                // Exit code 2 tells a missing override apart from a wrong result, which exits with
                // 1. Only 0 passes.
                std::fprintf(stderr, "no GL 1.5 context: %s\n", version ? version : "none");
                std::exit(2);
            }
            testing::internal::CaptureStderr();
            const bool ok = initCg();
            const bool valid = Shader(gamePath("shield.cg")).valid;
            const std::string errors = testing::internal::GetCapturedStderr();
            const std::string expected = std::string("Invalid profile type\nShader(): ") +
                                         gamePath("shield.cg") + ": " +
                                         cgGetErrorString(CG_INVALID_PROFILE_ERROR) + " \n";
            std::fprintf(stderr, "[%s]\n", errors.c_str());
            std::exit(!ok && !valid && gCgProfile == CG_PROFILE_UNKNOWN && errors == expected ? 0
                                                                                              : 1);
        },
        testing::ExitedWithCode(0), "");
}

// No EglContext is made here, so initCg has no GL to ask. It must return false with its one
// message instead of crashing.
TEST(ShaderRuntimeDeathTest, NoCurrentContextMeansNoProfile) {
    // A fresh child process also makes sure that no context from an earlier test is still current.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::internal::CaptureStderr();
            const bool ok = initCg();
            const std::string errors = testing::internal::GetCapturedStderr();
            std::exit(!ok && errors == "Invalid profile type\n" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
