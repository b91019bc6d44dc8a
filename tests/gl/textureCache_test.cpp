// SPDX-License-Identifier: MIT
// textureCache_test.cpp -- TGA images as GL textures: the upload as GL holds it, and the cache
// that reads each path once
#include "assets/textureCache.h"
#include "tests/support/EglContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A TGA file of width x height pixels; pixel i is stored as blue, green, red(, alpha) =
// (i, 100 + i, 200 - i(, 50 + i)).
Bytes tgaFile(uint16_t width, uint16_t height, uint8_t depth) {
    // The first 12 header bytes, with image type 2 (uncompressed true colour) at index 2. The loop
    // below adds the other six: width and height with the low byte first, so 9 becomes 9, 0, then
    // the depth and a zero descriptor.
    Bytes bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint8_t b : {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8),
                      depth, uint8_t(0)})
        bytes.push_back(b);
    // The largest image checked pixel by pixel is 9 x 5, so i stops at 44 and no value wraps in
    // its byte.
    for (int i = 0; i < width * height; ++i) {
        for (int value : {i, 100 + i, 200 - i})
            bytes.push_back(uint8_t(value));
        // Every depth but 32 gets three bytes a pixel. A 2 x 2 image marked as 16 bits thus
        // carries 12 bytes where 8 would do, so it can only be refused for its depth, not for
        // being short.
        if (depth == 32)
            bytes.push_back(uint8_t(50 + i));
    }
    return bytes;
}

TgaImage decoded(const Bytes& file) {
    TgaImage image;
    // EXPECT rather than ASSERT, because a function that returns a value can't use ASSERT's bare
    // return.
    EXPECT_EQ(decodeTga(file.data(), file.size(), image), TgaStatus::Decoded);
    return image;
}

// The level-0 image of the bound 2D texture, rows tightly packed.
Bytes textureBytes(int width, int height, GLenum format) {
    // The 0xEE filler makes bytes that GL failed to write show up in a comparison.
    Bytes out(size_t(width) * height * (format == GL_RGBA ? 4 : 3), 0xEE);
    // GL's default alignment of 4 would pad a 27-byte row (9 pixels of 3 bytes) to 28 and write
    // past the end of out.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

GLint levelParameter(GLenum name) {
    // If the query fails, -1 stays and matches no real size.
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

GLint boundTexture() {
    GLint value = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    return value;
}

// Draws the bound texture over the whole viewport, texture row t = 0 at the bottom.
void drawTextured() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    // The matrices are still identity in a fresh context, so corners at -1 and 1 span the viewport
    // exactly.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

} // namespace

TEST(TextureUpload, OddWidthRowsArriveTightlyPacked) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    // At alignment 8 GL would step 32 bytes for a 27-byte row, and 40 for a 36-byte one, skewing
    // each row after the first. The upload therefore has to set its own alignment, and put this
    // one back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8); // whatever it was stays afterwards
    for (uint8_t depth : {uint8_t(24), uint8_t(32)}) {
        const TgaImage image = decoded(tgaFile(9, 5, depth));
        const uint32_t name = createTexture(image);
        ASSERT_NE(name, 0u);
        // The new texture stays bound, and the level and filter queries below depend on that.
        EXPECT_EQ(boundTexture(), GLint(name));
        const GLenum format = depth == 32 ? GL_RGBA : GL_RGB;
        EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 9);
        EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 5);
        // Equality also fixes the layout of image.pixels: red, green, blue(, alpha), rows tightly
        // packed, although the file stores blue first.
        EXPECT_EQ(textureBytes(9, 5, format), image.pixels) << int(depth);
        // A 24-bit image must get a format without alpha, a 32-bit one a format with it.
        EXPECT_EQ(levelParameter(GL_TEXTURE_ALPHA_SIZE) > 0, depth == 32) << int(depth);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 8);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(TextureUpload, FirstStoredRowDrawsAtTextureBottom) {
    EglContext gl(2, 2); // pixel centres fall on texel centres: no filtering blur
    ASSERT_TRUE(gl.ok());
    const TgaImage image = decoded(tgaFile(2, 2, 24));
    ASSERT_NE(createTexture(image), 0u); // complete without mipmaps, or it would draw white
    drawTextured();
    // Stored pixel 0 is blue 0, green 100, red 200; pixel 3 is blue 3, green 103, red 197.
    EXPECT_TRUE(nearColour(readPixel(0, 0), {200, 100, 0, 255})) << readPixel(0, 0);
    EXPECT_TRUE(nearColour(readPixel(1, 1), {197, 103, 3, 255})) << readPixel(1, 1);
}

TEST(TextureUpload, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    TgaImage image = decoded(tgaFile(4, 4, 24));
    // The size still says 4 x 4, which needs 48 bytes, so an upload would read 38 bytes past the
    // end of the 10 left.
    image.pixels.resize(10);
    EXPECT_EQ(createTexture(image), 0u);
}

TEST(TextureCache, SamePathTwiceGivesOneTextureAndReadsTheFileOnce) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write("hud.tga", tgaFile(3, 2, 24));

    testing::internal::CaptureStderr();
    const uint32_t first = getTexture(path.c_str());
    // The whole text is compared, spelling included, so a change to the loader's message has to be
    // made here too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Texture file " + path + " loaded succesfully\n");
    ASSERT_NE(first, 0u);
    // Checked before the lookup below, because operator[] would insert a zero entry for an absent
    // path.
    ASSERT_EQ(gTextureCache.count(path), 1u);
    EXPECT_EQ(gTextureCache[path], first);

    // With the file gone, only the cache can answer.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(getTexture(path.c_str()), first);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TextureCache, PathsAreKeysByteForByte) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    dir.write("sky.tga", tgaFile(2, 2, 24));
    dir.write("SKY.tga", tgaFile(2, 2, 24));
    const std::string spellings[] = {dir.path("sky.tga"), dir.path("SKY.tga"), dir.path("/sky.tga"),
                                     dir.path("./sky.tga")};
    // The cache is global and may hold entries from earlier tests, so growth is measured rather
    // than the total.
    const size_t before = gTextureCache.size();
    std::vector<uint32_t> names;
    for (const std::string& path : spellings) {
        names.push_back(getTexture(path.c_str()));
        EXPECT_NE(names.back(), 0u) << path;
    }
    // Compares each pair once. Paths are not normalised, so "./sky.tga" gets a texture of its own
    // beside "sky.tga" though both lead to the same file.
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]) << spellings[i] << " and " << spellings[j];
    EXPECT_EQ(gTextureCache.size(), before + 4);
}

TEST(TextureCache, FailuresGiveZeroTheirMessageAndAreNotKept) {
    EglContext gl;
    ASSERT_TRUE(gl.ok());
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    Bytes rle = tgaFile(2, 2, 24);
    // Byte 2 is the image type, and 10 means run-length encoded true colour, which the loader
    // refuses.
    rle[2] = 10;
    Bytes cut = tgaFile(4, 4, 32);
    // One byte under the full 18 + 4 * 4 * 4 = 82, the smallest cut there is.
    cut.resize(cut.size() - 1);
    // Each case pairs a path with the exact text expected on stderr. The huge one has a header and
    // no pixels, and its 65535 * 65535 * 4 bytes exceed 32 bits, so a size worked out in 32 bits
    // would wrap.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {dir.path("missing.tga"),
         "Could not load texture file " + dir.path("missing.tga") + "!!\n"},
        {dir.write("rle.tga", rle), "Error in texture file " + dir.path("rle.tga") + "!!\n"},
        {dir.write("short.tga", {0, 0, 2, 0}),
         "Error in texture file " + dir.path("short.tga") + "!!\n"},
        // What the loader once passed over in silence is named too.
        {dir.write("grey16.tga", tgaFile(2, 2, 16)),
         "Texture file " + dir.path("grey16.tga") +
             " is a 2 x 2 image of 16 bits a pixel, not 24 or 32: not loaded!!\n"},
        {dir.write("cut.tga", cut), "Texture file " + dir.path("cut.tga") +
                                        " is cut short: it holds fewer pixels than its 4 x 4: "
                                        "not loaded!!\n"},
        {dir.write("huge.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 32, 0}),
         "Texture file " + dir.path("huge.tga") +
             " is cut short: it holds fewer pixels than its 65535 x 65535: not loaded!!\n"},
    };
    const size_t before = gTextureCache.size();
    for (const auto& c : cases)
        for (int request = 0; request < 2; ++request) { // a failure is tried again every time
            testing::internal::CaptureStderr();
            EXPECT_EQ(getTexture(c.path.c_str()), 0u) << c.path;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.path;
        }
    // An unchanged size shows that no failed path left a zero entry behind.
    EXPECT_EQ(gTextureCache.size(), before);

    // Once the file is mended, the same path loads.
    dir.write("cut.tga", tgaFile(4, 4, 32));
    testing::internal::CaptureStderr();
    // A remembered failure would still answer 0 here.
    EXPECT_NE(getTexture(dir.path("cut.tga").c_str()), 0u);
    testing::internal::GetCapturedStderr();
}
