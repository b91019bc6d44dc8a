// SPDX-License-Identifier: MIT
// shaderParameters.cpp -- a program's parameter tree, its walk, and values kept until bind time
#include "platform/shaderDeclarations.h"
#include "platform/shaderObjects.h"
#include "platform/shaderRuntime.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Parameters made for one program at most. GL offers a few thousand uniform components to a
// vertex program, so a real program stays far below; text that declares more is cut off here.
constexpr size_t kMaxParameters = 4096;
// Struct members nest at most this deep (a member can only use an earlier struct, so this only
// bounds the work, never a real program).
constexpr int kMaxDepth = 16;

// One row maps a GLSL type name, matched whole, to the type reported to callers, the GL call
// family that uploads it and the number of values it takes.
struct LeafType {
    const char* name;
    CGtype type;
    UploadKind upload;
    int components;
};

// Bools share the integer route because GL has no separate bool upload. Samplers are absent here:
// describeLeaf recognises them by prefix.
const LeafType kLeafTypes[] = {
    {"float", CG_FLOAT, UploadKind::Float, 1},      {"vec2", CG_FLOAT2, UploadKind::Float, 2},
    {"vec3", CG_FLOAT3, UploadKind::Float, 3},      {"vec4", CG_FLOAT4, UploadKind::Float, 4},
    {"mat2", CG_FLOAT2x2, UploadKind::Matrix2, 4},  {"mat3", CG_FLOAT3x3, UploadKind::Matrix3, 9},
    {"mat4", CG_FLOAT4x4, UploadKind::Matrix4, 16}, {"int", CG_INT, UploadKind::Int, 1},
    {"ivec2", CG_INT2, UploadKind::Int, 2},         {"ivec3", CG_INT3, UploadKind::Int, 3},
    {"ivec4", CG_INT4, UploadKind::Int, 4},         {"bool", CG_BOOL, UploadKind::Int, 1},
    {"bvec2", CG_BOOL2, UploadKind::Int, 2},        {"bvec3", CG_BOOL3, UploadKind::Int, 3},
    {"bvec4", CG_BOOL4, UploadKind::Int, 4},
};

// A type found neither in the table nor by prefix leaves the node at CG_UNKNOWN_TYPE with
// UploadKind::None, so it still takes its place in the walk but never gets a location.
void describeLeaf(CgParameterData& leaf, const std::string& typeName) {
    for (const LeafType& t : kLeafTypes) {
        if (typeName == t.name) {
            leaf.type = t.type;
            leaf.upload = t.upload;
            leaf.components = t.components;
            return;
        }
    }
    // Matches the whole family, such as sampler2D and samplerCube. A sampler's value is a texture
    // unit number, hence one integer.
    if (typeName.compare(0, 7, "sampler") == 0) {
        leaf.type = CG_SAMPLER;
        leaf.upload = UploadKind::Int;
        leaf.components = 1;
    }
}

// Turns the flat declarations into linked nodes. makeVariable and makeElement call each other for
// nested structs and arrays, and every node comes from newParameter, so the parameter limit holds
// at any depth.
class TreeBuilder {
  public:
    TreeBuilder(CgProgramData& program, const GlslDeclarations& declarations)
        : program_(program), declarations_(declarations) {}

    void build() {
        CgParameterData* previous = nullptr;
        for (const GlslDeclaration& d : declarations_.declarations) {
            CgParameterData* p =
                makeVariable(d.variable, d.variable.name, d.storage == GlslStorage::Uniform, 0);
            // Null means the limit is reached, so the chain ends here and keeps the nodes already
            // linked.
            if (!p)
                break;
            (previous ? previous->next : program_.first) = p;
            previous = p;
        }
    }

  private:
    CgProgramData& program_;
    const GlslDeclarations& declarations_;

    CgParameterData* newParameter(const std::string& name) {
        if (program_.parameters.size() >= kMaxParameters)
            return nullptr;
        // Each node has its own allocation, so the raw links between nodes stay valid while this
        // vector grows.
        program_.parameters.push_back(std::make_unique<CgParameterData>());
        CgParameterData* p = program_.parameters.back().get();
        p->program = &program_;
        p->name = name;
        return p;
    }

    // The parameter for a variable, its array elements or struct members below it.
    CgParameterData* makeVariable(const GlslVariable& v, const std::string& name, bool uniform,
                                  int depth) {
        // For `Light lights[2]` with a member `colour`, the nodes are "lights", then "lights[0]"
        // with "lights[0].colour" below it, then the same for index 1.
        if (!v.isArray)
            return makeElement(v, name, uniform, depth);
        CgParameterData* array = newParameter(name);
        if (!array)
            return nullptr;
        array->type = CG_ARRAY;
        // A size of 0 runs no iteration, leaving an array node without elements. Elements are
        // reached by index only, so their next stays null.
        for (int i = 0; i < v.arraySize; ++i) {
            CgParameterData* e =
                makeElement(v, name + "[" + std::to_string(i) + "]", uniform, depth);
            // The array keeps the elements made before the limit; the caller's next request for a
            // node then fails too and ends its own loop.
            if (!e)
                break;
            array->elements.push_back(e);
        }
        return array;
    }

    // One value of the variable's type: a struct with its members, or a leaf.
    CgParameterData* makeElement(const GlslVariable& v, const std::string& name, bool uniform,
                                 int depth) {
        CgParameterData* p = newParameter(name);
        if (!p)
            return nullptr;
        if (v.structIndex < 0) {
            describeLeaf(*p, v.type);
            // GL is asked for the full path name, so the program must already be linked.
            // Attributes skip the query and keep -1, which makes upload pass over them.
            if (uniform && p->upload != UploadKind::None)
                p->location = glGetUniformLocation(program_.id, name.c_str());
            return p;
        }
        p->type = CG_STRUCT;
        // A struct at the limit stays in the tree but shows no members.
        if (depth >= kMaxDepth)
            return p;
        CgParameterData* previous = nullptr;
        for (const GlslVariable& m : declarations_.structs[size_t(v.structIndex)].members) {
            // Only stepping into a struct adds to depth; an array's elements keep the depth of the
            // array.
            CgParameterData* member = makeVariable(m, name + "." + m.name, uniform, depth + 1);
            if (!member)
                break;
            (previous ? previous->next : p->firstMember) = member;
            previous = member;
        }
        return p;
    }
};

bool isLeaf(const CgParameterData* p) {
    return p && p->type != CG_STRUCT && p->type != CG_ARRAY;
}

// Sends one leaf's stored values with glUniform calls, which write to GL's current program, so the
// leaf's program must be in use.
void upload(CgParameterData& p) {
    // Cleared even when there is no location, so such a leaf is not tried again at every bind.
    p.pending = false;
    if (p.location < 0)
        return;
    const float* v = p.value;
    switch (p.upload) {
    case UploadKind::None:
        break;
    case UploadKind::Float:
        switch (p.components) {
        case 1:
            glUniform1fv(p.location, 1, v);
            break;
        case 2:
            glUniform2fv(p.location, 1, v);
            break;
        case 3:
            glUniform3fv(p.location, 1, v);
            break;
        default:
            glUniform4fv(p.location, 1, v);
            break;
        }
        break;
    case UploadKind::Int: {
        // Values are stored as floats whatever the leaf's type; the conversion drops the fraction,
        // so 2.9 becomes 2.
        const GLint i[4] = {GLint(v[0]), GLint(v[1]), GLint(v[2]), GLint(v[3])};
        switch (p.components) {
        case 1:
            glUniform1iv(p.location, 1, i);
            break;
        case 2:
            glUniform2iv(p.location, 1, i);
            break;
        case 3:
            glUniform3iv(p.location, 1, i);
            break;
        default:
            glUniform4iv(p.location, 1, i);
            break;
        }
        break;
    }
    case UploadKind::Matrix2:
        // GL_FALSE means no transposing: the values are already column by column.
        glUniformMatrix2fv(p.location, 1, GL_FALSE, v);
        break;
    case UploadKind::Matrix3:
        glUniformMatrix3fv(p.location, 1, GL_FALSE, v);
        break;
    case UploadKind::Matrix4:
        glUniformMatrix4fv(p.location, 1, GL_FALSE, v);
        break;
    }
}

// Stores count values on a leaf and uploads them at once if its program is in use.
void setValues(CgParameterData* p, const float* values, int count) {
    // Rejects null as well as structs and arrays, which hold no value of their own.
    if (!isLeaf(p)) {
        setShaderError(CG_INVALID_PARAMETER_ERROR);
        return;
    }
    // The count is not compared with the leaf's components. Callers pass 1, 4 or 16, which fit the
    // 16 slots, and slots beyond count keep their earlier values: setting only x on a fresh vec4
    // sends (x, 0, 0, 0).
    std::memcpy(p->value, values, sizeof(float) * size_t(count));
    // Set before the check below, so a value given while the program is not in use waits for
    // uploadPendingValues.
    p->pending = true;
    if (programInUse(p->program))
        upload(*p);
}

// Column-major 4 x 4 helpers, as GL stores matrices.
void multiply(const float* a, const float* b, float* out) {
    // Computes a times b, so b's transform is applied first. out must not overlap a or b, since
    // both are still read while it is filled.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + r] * b[4 * c + k];
            out[4 * c + r] = sum;
        }
}

// The inverse transpose of m by cofactors: the transpose of the inverse is the cofactor matrix
// over the determinant. A singular m gives zeros.
void inverseTranspose(const float* m, float* out) {
    // Doubles limit the rounding in the products and differences below. For a scale of 2 along x,
    // the first cofactor is 1 and the determinant 2, giving 0.5; the second is 2, giving 1.
    double cofactor[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double minor[9];
            int n = 0;
            for (int rr = 0; rr < 4; ++rr)
                for (int cc = 0; cc < 4; ++cc)
                    if (rr != r && cc != c)
                        minor[n++] = m[4 * cc + rr];
            const double det3 = minor[0] * (minor[4] * minor[8] - minor[5] * minor[7]) -
                                minor[1] * (minor[3] * minor[8] - minor[5] * minor[6]) +
                                minor[2] * (minor[3] * minor[7] - minor[4] * minor[6]);
            cofactor[4 * c + r] = ((r + c) % 2 ? -1.0 : 1.0) * det3;
        }
    double det = 0;
    for (int c = 0; c < 4; ++c)
        det += m[4 * c] * cofactor[4 * c]; // along row 0
    for (int i = 0; i < 16; ++i)
        out[i] = (det == 0 || !std::isfinite(det)) ? 0.0f : float(cofactor[i] / det);
}

} // namespace

namespace {

// Arrays (top-level or struct members) whose size the scan could not read: they give no leaves,
// and every leaf after them comes that many places early.
std::vector<std::string> unsizedArrays(const GlslDeclarations& declarations) {
    // A struct's member is listed once per struct definition, however many variables use that
    // struct.
    std::vector<std::string> names;
    for (const GlslDeclaration& d : declarations.declarations)
        if (d.variable.isArray && d.variable.arraySize == 0)
            names.push_back(d.variable.name);
    for (const GlslStruct& s : declarations.structs)
        for (const GlslVariable& m : s.members)
            if (m.isArray && m.arraySize == 0)
                names.push_back((s.name.empty() ? "(struct)" : s.name) + "." + m.name);
    return names;
}

// The name of an active uniform without a trailing "[0]" (GL names an array by its first element).
std::string baseName(std::string name) {
    // The length test keeps the subtraction from wrapping. Only a trailing index goes:
    // "lights[0].colour" is returned unchanged.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0)
        name.resize(name.size() - 3);
    return name;
}

// Uniforms the linked program reports that the tree has no leaf for, as "name (N values)". GL's
// own uniforms (gl_...) are not the program's parameters.
std::vector<std::string> uniformsWithoutLeaves(const CgProgramData& program) {
    // Aggregates are left out because GL reports a struct's members one by one, never the struct
    // itself.
    std::set<std::string> leaves;
    for (const auto& p : program.parameters)
        if (p->type != CG_STRUCT && p->type != CG_ARRAY)
            leaves.insert(p->name);
    GLint count = 0, longest = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<std::string> missing;
    // At least two characters, so the buffer is valid even when GL reports no uniforms.
    std::string name(size_t(longest > 0 ? longest : 1) + 1, '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, GLuint(i), GLsizei(name.size()), &length, &size, &type,
                           &name[0]);
        const std::string base = baseName(name.substr(0, size_t(length)));
        if (base.compare(0, 3, "gl_") == 0)
            continue;
        // A one-element array has size 1, so it is recognised by the "[0]" that baseName removed:
        // "a[0]" has length 4 and "a" has 1, and 1 + 3 is 4.
        const bool array = size > 1 || base.size() + 3 == size_t(length);
        const std::string first = array ? base + "[0]" : base;
        const std::string last = array ? base + "[" + std::to_string(size - 1) + "]" : base;
        // Checking both ends also catches an array read as too short: with size 4, "a[3]" must
        // exist as well as "a[0]".
        if (!leaves.count(first) || !leaves.count(last))
            missing.push_back(base + " (" + std::to_string(size) +
                              (size == 1 ? " value)" : " values)"));
    }
    return missing;
}

} // namespace

void buildParameters(CgProgramData& program, const std::string& source, const char* path) {
    const GlslDeclarations declarations = scanDeclarations(source);
    // The builder keeps references to both arguments, and the uniform check further down reads the
    // nodes made here, so it has to come later.
    TreeBuilder(program, declarations).build();
    const char* file = path ? path : "the program";
    for (const std::string& name : unsizedArrays(declarations))
        std::fprintf(stderr,
                     "%s: the size of the array %s is not a number read here (a macro?): it "
                     "gives no parameters, and those after it come early\n",
                     file, name.c_str());
    for (const std::string& uniform : uniformsWithoutLeaves(program))
        std::fprintf(stderr,
                     "%s: the program's uniform %s is not among the declarations read: the "
                     "parameters by index do not match the program\n",
                     file, uniform.c_str());
}

// Goes through the flat owning list, so nested members and array elements are reached without
// walking the tree.
void uploadPendingValues(CgProgramData& program) {
    for (const auto& p : program.parameters)
        if (p->pending)
            upload(*p);
}

// Returns null for any other name space, and also for a program with no declarations.
CGparameter cgGetFirstParameter(CGprogram program, CGenum nameSpace) {
    if (!program || nameSpace != CG_PROGRAM)
        return nullptr;
    return program->first;
}

// Stays within one chain: from a struct's last member it gives null rather than climbing back to
// the struct's own successor.
CGparameter cgGetNextParameter(CGparameter parameter) {
    return parameter ? parameter->next : nullptr;
}

CGparameter cgGetFirstStructParameter(CGparameter parameter) {
    return parameter ? parameter->firstMember : nullptr;
}

int cgGetArraySize(CGparameter parameter, int dimension) {
    if (!parameter || parameter->type != CG_ARRAY || dimension != 0)
        return 0;
    // Counts the elements actually built, which is fewer than declared if the parameter limit cut
    // the array short.
    return int(parameter->elements.size());
}

CGparameter cgGetArrayParameter(CGparameter parameter, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. Non-arrays have
    // no elements, so every index fails for them.
    if (!parameter || index < 0 || size_t(index) >= parameter->elements.size())
        return nullptr;
    return parameter->elements[size_t(index)];
}

CGtype cgGetParameterType(CGparameter parameter) {
    return parameter ? parameter->type : CG_UNKNOWN_TYPE;
}

const char* cgGetParameterName(CGparameter parameter) {
    // The text belongs to the parameter and lasts only as long as its program does.
    return parameter ? parameter->name.c_str() : "";
}

CGparameter cgGetNamedParameter(CGprogram program, const char* name) {
    if (!program || !name)
        return nullptr;
    // Searches the top-level chain only: "lights" can be found, "lights[0].colour" cannot.
    for (CgParameterData* p = program->first; p; p = p->next)
        if (p->name == name)
            return p;
    return nullptr;
}

void cgGLSetParameter1f(CGparameter parameter, float x) {
    setValues(parameter, &x, 1);
}

void cgGLSetParameter4f(CGparameter parameter, float x, float y, float z, float w) {
    const float values[4] = {x, y, z, w};
    setValues(parameter, values, 4);
}

// Takes a snapshot of GL's matrices at the time of the call; later changes to them need another
// call.
void cgGLSetStateMatrixParameter(CGparameter parameter, CGGLenum matrix, CGGLenum transform) {
    if (!isLeaf(parameter)) {
        setShaderError(CG_INVALID_PARAMETER_ERROR);
        return;
    }
    float modelView[16], projection[16], chosen[16], result[16];
    // Read first because both accepted matrix choices need it.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    if (matrix == CG_GL_MODELVIEW_MATRIX) {
        std::memcpy(chosen, modelView, sizeof chosen);
    } else if (matrix == CG_GL_MODELVIEW_PROJECTION_MATRIX) {
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        // Projection on the left, so a vertex goes through the model-view matrix first.
        multiply(projection, modelView, chosen);
    } else {
        setShaderError(CG_INVALID_ENUMERANT_ERROR);
        return;
    }
    if (transform == CG_GL_MATRIX_IDENTITY) {
        std::memcpy(result, chosen, sizeof result);
    } else if (transform == CG_GL_MATRIX_INVERSE_TRANSPOSE) {
        inverseTranspose(chosen, result);
    } else {
        // Both enumerant errors return before setValues, so the parameter keeps its previous
        // value.
        setShaderError(CG_INVALID_ENUMERANT_ERROR);
        return;
    }
    setValues(parameter, result, 16);
}
