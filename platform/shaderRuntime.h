// SPDX-License-Identifier: MIT
// shaderRuntime.h -- the game's vertex-program runtime, on GLSL program objects: a context that
// owns programs, the GLSL profile of the GL driver, programs compiled from a source file, their
// parameters as a walkable tree, and values uploaded when a program is bound.
//
// What it implements: vertex programs only, written in GLSL, each linked alone so fragments stay
// fixed-function. A program's parameters are its top-level `uniform` and `attribute` declarations
// in source order (see platform/shaderDeclarations.h), structs and arrays as aggregate parameters
// whose members and elements are parameters themselves. A leaf that is a uniform the linker kept
// has a uniform location; attributes and uniforms the linker dropped have none, and setting them
// does nothing. Values set while a program is not in use are kept and uploaded when it is bound.
// What it does not: fragment programs, the GLSL preprocessor (see scanDeclarations), attribute
// values. All calls come from the thread that owns the GL context.
#pragma once

#include "platform/gl.h" // GLuint

struct CgContextData;
struct CgProgramData;
struct CgParameterData;
using CGcontext = CgContextData*;     // null: no context
using CGprogram = CgProgramData*;     // null: no program
using CGparameter = CgParameterData*; // null: no parameter

// A vertex profile is the GLSL version the driver offers times 100 (4.50 is 450).
enum CGprofile : int { CG_PROFILE_UNKNOWN = 6145 };

enum CGenum : int {
    CG_PROGRAM = 4109, // the program's own parameters (cgGetFirstParameter)
    CG_SOURCE = 4112,  // the program file holds source text (cgCreateProgramFromFile)
};

enum CGGLenum : int {
    CG_GL_MATRIX_IDENTITY = 0,
    CG_GL_MATRIX_INVERSE_TRANSPOSE = 3,
    CG_GL_MODELVIEW_MATRIX = 4,
    CG_GL_MODELVIEW_PROJECTION_MATRIX = 7,
    CG_GL_VERTEX = 8, // the vertex profile class (cgGLGetLatestProfile)
};

enum CGtype : int {
    CG_UNKNOWN_TYPE = 0, // a type name the runtime does not know; never uploaded
    CG_STRUCT = 1,
    CG_ARRAY = 2,
    CG_FLOAT = 1001,
    CG_FLOAT2,
    CG_FLOAT3,
    CG_FLOAT4,
    CG_FLOAT2x2,
    CG_FLOAT3x3,
    CG_FLOAT4x4,
    CG_INT,
    CG_INT2,
    CG_INT3,
    CG_INT4,
    CG_BOOL,
    CG_BOOL2,
    CG_BOOL3,
    CG_BOOL4,
    CG_SAMPLER, // any sampler type: a texture unit number
};

enum CGerror : int {
    CG_NO_ERROR = 0,
    CG_COMPILER_ERROR = 1, // the source did not compile; cgGetLastListing has the driver's log
    CG_FILE_READ_ERROR,
    CG_INVALID_PROFILE_ERROR, // not a GLSL profile, or the current GL context offers no GLSL
    CG_LINK_ERROR,            // the program did not link; cgGetLastListing has the driver's log
    CG_INVALID_CONTEXT_HANDLE_ERROR,
    CG_INVALID_PROGRAM_HANDLE_ERROR,
    CG_INVALID_PARAMETER_ERROR, // no parameter, or one that cannot take the value
    CG_INVALID_ENUMERANT_ERROR, // an enumerant the call does not accept
};

// The game's one context and profile, set by initCg (view/cgSetup.h) and released with the
// context by shutdownCg.
extern CGcontext gCgContext; // null before initCg and after shutdownCg
extern CGprofile gCgProfile; // CG_PROFILE_UNKNOWN until initCg finds a GLSL profile

// --- errors ---
// The last error of any call, cleared by reading it.
CGerror cgGetError();
// A sentence for the error, never null.
const char* cgGetErrorString(CGerror error);
// The driver's log of the context's last compile or link, "" when there was none (never null).
// After CG_FILE_READ_ERROR it says what the path was ("missing", "a folder, not a file", ...);
// after a CG_COMPILER_ERROR for a NUL byte in the source, where the byte is.
const char* cgGetLastListing(CGcontext context);

// --- context ---
CGcontext cgCreateContext(); // null only when memory runs out
// Deletes every program made in the context (unbinding one that is in use) and the context.
// Handles into it must not be used afterwards. Null does nothing.
void cgDestroyContext(CGcontext context);

// --- profile ---
// The GLSL version of the current GL context as a profile; CG_PROFILE_UNKNOWN when no context is
// current, the context is older than GL 2.0 or is OpenGL ES, or the class is not CG_GL_VERTEX.
CGprofile cgGLGetLatestProfile(CGGLenum profileClass);
// The profile for the strings GL reports as GL_VERSION and GL_SHADING_LANGUAGE_VERSION (either may
// be null). A GL 2.0 or later context with an unreadable GLSL string offers GLSL 1.10.
CGprofile glslProfileFromVersionStrings(const char* glVersion, const char* glslVersion);
// GLSL compilers choose their own options: nothing to set.
void cgGLSetOptimalOptions(CGprofile profile);

// --- programs ---
// Reads the source from path (at most 1 MiB, a regular file: never a FIFO or a device), compiles
// it as a vertex shader and links a program of that shader alone. When the parameters read from
// the declarations disagree with the uniforms the linked program reports (an array sized by a
// macro, say), a line naming path says so on standard error: the parameters after it are then not
// at the indices the source suggests. GLSL programs always start at main, so entry and arguments
// are not used. Null on failure, with the error: CG_INVALID_CONTEXT_HANDLE_ERROR,
// CG_INVALID_ENUMERANT_ERROR (kind not CG_SOURCE), CG_INVALID_PROFILE_ERROR, CG_FILE_READ_ERROR,
// CG_COMPILER_ERROR or CG_LINK_ERROR.
CGprogram cgCreateProgramFromFile(CGcontext context, CGenum programKind, const char* path,
                                  CGprofile profile, const char* entry, const char** arguments);
// The program was linked when it was created: nothing left to load.
void cgGLLoadProgram(CGprogram program);
GLuint cgGLGetProgramID(CGprogram program); // the GL program object; 0 for null

// --- parameters ---
// The first top-level parameter (nameSpace CG_PROGRAM), null when there is none.
CGparameter cgGetFirstParameter(CGprogram program, CGenum nameSpace);
// The next parameter of the same chain: the next top-level declaration or struct member. Array
// elements stand alone: their next is null.
CGparameter cgGetNextParameter(CGparameter parameter);
CGparameter cgGetFirstStructParameter(CGparameter parameter); // first member; null if no struct
int cgGetArraySize(CGparameter parameter, int dimension);     // elements of dimension 0; else 0
CGparameter cgGetArrayParameter(CGparameter parameter, int index); // null when out of range
CGtype cgGetParameterType(CGparameter parameter);                  // CG_UNKNOWN_TYPE for null
// The GLSL name that addresses the parameter ("lights[1].colour"); "" for null.
const char* cgGetParameterName(CGparameter parameter);
// The top-level parameter of that name, or null.
CGparameter cgGetNamedParameter(CGprogram program, const char* name);

// --- values: kept on the parameter, uploaded to its uniform when the program is bound (or at
// once while it is in use). A vector leaf takes the leading components; an integer or sampler leaf
// takes the values truncated. Null parameters and aggregates take nothing. ---
void cgGLSetParameter1f(CGparameter parameter, float x);
void cgGLSetParameter4f(CGparameter parameter, float x, float y, float z, float w);
// Sets a 4 x 4 leaf from the current GL matrices: CG_GL_MODELVIEW_MATRIX or
// CG_GL_MODELVIEW_PROJECTION_MATRIX (projection x model-view), as it is (CG_GL_MATRIX_IDENTITY) or
// as its inverse transpose (computed here; a singular matrix gives all zeros).
void cgGLSetStateMatrixParameter(CGparameter parameter, CGGLenum matrix, CGGLenum transform);

// --- drawing ---
// A program bound while the profile is enabled is in use (glUseProgram): GL's vertex processing
// runs it until the profile is disabled, which returns GL to fixed-function vertex processing.
void cgGLEnableProfile(CGprofile profile);
void cgGLBindProgram(CGprogram program);
void cgGLDisableProfile(CGprofile profile);
