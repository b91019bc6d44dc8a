// SPDX-License-Identifier: MIT
// Matrix4.h -- 4 x 4 matrices in OpenGL's column-major order
#pragma once

struct Matrix4 {
    float m[16] = {}; // row r, column c at index 4c + r, as glGetFloatv returns them

    static Matrix4 identity();
    float& at(int row, int column) { return m[4 * column + row]; }
    float at(int row, int column) const { return m[4 * column + row]; }
};

// The product a x b: what GL holds after loading a and multiplying by b.
Matrix4 multiplyMatrices(const Matrix4& a, const Matrix4& b);
