// SPDX-License-Identifier: MIT
// Matrix4.cpp -- the matrix product
#include "scene/Matrix4.h"

Matrix4 Matrix4::identity() {
    Matrix4 i;
    // Diagonal entries lie five apart; the rest are already zero.
    i.m[0] = i.m[5] = i.m[10] = i.m[15] = 1;
    return i;
}

Matrix4 multiplyMatrices(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            // For r = 1, c = 2: a.m[1], [5], [9], [13] times b.m[8] to [11], stored in out.m[9].
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[4 * k + r] * b.m[4 * c + k];
            out.m[4 * c + r] = sum;
        }
    return out;
}
