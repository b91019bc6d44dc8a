// SPDX-License-Identifier: MIT
// tgaImage_test.cpp -- the TGA decoder on images built byte by byte: what it accepts, what it
// refuses loudly or silently, and the pixels it hands on
#include "assets/tgaImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Width and height go in low byte first, at offsets 12 and 14: a width of 300 is stored as 44, 1.
// Depth is at 16 and the descriptor at 17. No pixels follow, so used alone this makes a file that
// claims more than it holds.
Bytes header(uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor = 0) {
    const uint8_t bytes[18] = {0,
                               0,
                               2,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0, // type 2, nothing else
                               uint8_t(width),
                               uint8_t(width >> 8),
                               uint8_t(height),
                               uint8_t(height >> 8),
                               depth,
                               descriptor};
    return Bytes(bytes, bytes + sizeof bytes);
}

// Works on its own copy, so one good file can serve many cases and calls can be nested to change
// two bytes. The offset must lie inside the file, as nothing checks it.
Bytes with(Bytes bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

// Header and pixels with no padding between rows. The pixel bytes run 1, 8, 15 and so on; as 7 is
// odd, any 256 bytes in a row are all different, so a byte that is swapped or moved shows up in a
// comparison.
Bytes image(uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor = 0) {
    Bytes bytes = header(width, height, depth, descriptor);
    const size_t size = size_t(width) * height * (depth / 8);
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(uint8_t(i * 7 + 1));
    return bytes;
}

// Takes bytes off the end. The cut must not exceed the file's size, or the unsigned subtraction
// wraps to a huge length.
Bytes truncated(Bytes bytes, size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// One file with the status expected of it. The table is shared: the decoder test runs it from
// memory, and the file reader's test runs it from disk with two good images added.
struct Case {
    const char* what;
    Bytes file;
    TgaStatus status;
};

// Files the loader refuses, by how it refuses them.
std::vector<Case> refusals() {
    // The base for the one-change cases, 18 header bytes and 12 of pixels. The same image decodes
    // in a later test, so a refusal comes from the change made and not from the base.
    const Bytes good = image(2, 2, 24);
    return {
        {"empty file", {}, TgaStatus::BadHeader},
        {"shorter than the 12-byte block", Bytes(good.begin(), good.begin() + 11),
         TgaStatus::BadHeader},
        {"no size fields", Bytes(good.begin(), good.begin() + 12), TgaStatus::BadHeader},
        {"size fields cut short", Bytes(good.begin(), good.begin() + 17), TgaStatus::BadHeader},
        {"run-length encoded (type 10)", with(good, 2, 10), TgaStatus::BadHeader},
        {"grey-scale (type 3)", with(good, 2, 3), TgaStatus::BadHeader},
        {"colour-mapped (type 1)", with(with(good, 1, 1), 2, 1), TgaStatus::BadHeader},
        {"unused colour map", with(good, 5, 4), TgaStatus::BadHeader},
        {"image ID field", with(good, 0, 3), TgaStatus::BadHeader},
        {"x origin", with(good, 8, 1), TgaStatus::BadHeader},
        {"y origin", with(good, 11, 1), TgaStatus::BadHeader},
        {"16 bits", image(2, 2, 16), TgaStatus::Unsupported},
        {"8 bits", image(2, 2, 8), TgaStatus::Unsupported},
        {"zero width", header(0, 2, 24), TgaStatus::Unsupported},
        {"zero height", header(2, 0, 32), TgaStatus::Unsupported},
        {"pixels one byte short", truncated(image(3, 3, 24), 1), TgaStatus::Unsupported},
        {"pixels missing", header(3, 3, 32), TgaStatus::Unsupported},
        // An 18-byte file claiming 65535 x 65535 x 32 (17 GB): refused before any allocation.
        {"huge claimed size", header(65535, 65535, 32), TgaStatus::Unsupported},
    };
}

} // namespace

TEST(DecodeTga, RefusesWhatIsNotAPlainTrueColourImage) {
    for (const Case& c : refusals()) {
        TgaImage decoded;
        // For the empty file data() may be null with a size of 0, so the decoder has to look at
        // the size before it reads a byte.
        EXPECT_EQ(decodeTga(c.file.data(), c.file.size(), decoded), c.status) << c.what;
        // A refused file must leave no pixels behind, so a caller cannot take half an image for a
        // whole one.
        EXPECT_TRUE(decoded.pixels.empty()) << c.what;
    }
}

TEST(DecodeTga, ExchangesRedAndBlueAndKeepsAlpha) {
    // A whole file written out: the 18-byte header of a 1 x 1 image at 24 bits, then one pixel
    // stored blue, green, red as 10, 20, 30. Decoded it reads 30, 20, 10.
    const Bytes rgb = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 10, 20, 30};
    TgaImage decoded;
    ASSERT_EQ(decodeTga(rgb.data(), rgb.size(), decoded), TgaStatus::Decoded);
    EXPECT_EQ(decoded.width, 1);
    EXPECT_EQ(decoded.height, 1);
    EXPECT_EQ(decoded.depth, 24);
    EXPECT_EQ(decoded.pixels, (Bytes{30, 20, 10}));

    // Decodes into the image used above, so it also shows that a second decode replaces the old
    // pixels and sizes and does not add to them. The fourth bytes, 4 and 8, stay where they are.
    Bytes rgba = header(2, 1, 32);
    rgba.insert(rgba.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(decodeTga(rgba.data(), rgba.size(), decoded), TgaStatus::Decoded);
    EXPECT_EQ(decoded.depth, 32);
    EXPECT_EQ(decoded.pixels, (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
}

// The exchange runs in blocks of pixels with the rest done one by one: every image width around
// the block sizes must come out whole, each pixel red first, nothing moved between pixels.
TEST(DecodeTga, ExchangesEveryPixelWhateverTheWidth) {
    for (uint8_t depth : {uint8_t(24), uint8_t(32)})
        for (uint16_t width = 1; width <= 70; ++width) {
            // Two rows make the pixel count even, from 2 to 140. Odd counts come from the one-row
            // images of the next test.
            const Bytes file = image(width, 2, depth);
            TgaImage decoded;
            ASSERT_EQ(decodeTga(file.data(), file.size(), decoded), TgaStatus::Decoded);
            const size_t stride = depth / 8;
            ASSERT_EQ(decoded.pixels.size(), size_t(width) * 2 * stride);
            for (size_t at = 0; at < decoded.pixels.size(); at += stride) {
                // One offset serves both sides, because the decoded pixels keep the file's order
                // and stride and lack just the header.
                const uint8_t* stored = &file[kTgaHeaderSize + at];
                const uint8_t* got = &decoded.pixels[at];
                ASSERT_EQ(got[0], stored[2])
                    << int(depth) << " bits, width " << width << ", byte " << at;
                ASSERT_EQ(got[1], stored[1])
                    << int(depth) << " bits, width " << width << ", byte " << at;
                ASSERT_EQ(got[2], stored[0])
                    << int(depth) << " bits, width " << width << ", byte " << at;
                // At 24 bits there is no fourth byte: got[3] would be the next pixel's first, and
                // past the end for the last pixel.
                if (stride == 4) {
                    ASSERT_EQ(got[3], stored[3]) << "width " << width << ", byte " << at;
                }
            }
        }
}

// The exchange loops take 5, 4 or 8 pixels a step and finish byte by byte: every tail length,
// with the pixel block ending exactly where the allocation ends, so that the sanitizer build
// (scripts/sanitize) reports a read or write of even one byte past either block. (A vector's
// spare capacity would hide it.)
TEST(DecodeTga, EveryTailEndsInsideTheBlocks) {
    for (uint8_t depth : {uint8_t(24), uint8_t(32)})
        for (uint16_t width = 1; width <= 40; ++width) {
            const Bytes file = image(width, 1, depth);
            // Owned by a unique_ptr so that the block is freed even when an ASSERT below returns
            // from the test early.
            const std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
            std::copy(file.begin(), file.end(), exact.get());
            TgaImage decoded;
            ASSERT_EQ(decodeTga(exact.get(), file.size(), decoded), TgaStatus::Decoded);
            const size_t stride = depth / 8;
            ASSERT_EQ(decoded.pixels.size(), width * stride);
            // The last pixel is where a tail loop would stop short or run over. With width 7 at 24
            // bits the file has 18 + 21 = 39 bytes, and its last pixel starts at 36.
            const uint8_t* last = &file[file.size() - stride];
            const uint8_t* got = &decoded.pixels[decoded.pixels.size() - stride];
            EXPECT_EQ(got[0], last[2]) << int(depth) << " bits, width " << width;
            EXPECT_EQ(got[2], last[0]) << int(depth) << " bits, width " << width;
        }
}

TEST(DecodeTga, RowsStayInFileOrderWhateverTheOrigin) {
    // A 9-pixel-wide image: rows of 27 bytes, not a multiple of four.
    const Bytes bottomUp = image(9, 3, 24, 0x00);
    // 0x20 is the descriptor bit for a top-left origin. Both files hold the same pixel bytes, so
    // equal results show that this bit does not make the decoder turn the rows over.
    const Bytes topDown = image(9, 3, 24, 0x20);
    TgaImage a, b;
    ASSERT_EQ(decodeTga(bottomUp.data(), bottomUp.size(), a), TgaStatus::Decoded);
    ASSERT_EQ(decodeTga(topDown.data(), topDown.size(), b), TgaStatus::Decoded);
    EXPECT_EQ(a.pixels, b.pixels);
    // 9 x 3 pixels of 3 bytes. Rows padded to a multiple of four would take 28 bytes each and give
    // 84.
    ASSERT_EQ(a.pixels.size(), 81u);
    // Compares the middle byte, green, which the exchange of red and blue leaves in place, so it
    // can be matched with the file directly.
    for (size_t pixel = 0; pixel < 27; ++pixel) // stored pixel p is decoded pixel p
        EXPECT_EQ(a.pixels[pixel * 3 + 1], bottomUp[18 + pixel * 3 + 1]) << pixel;
}

TEST(DecodeTga, BytesAfterThePixelsAreNotRead) {
    Bytes withFooter = image(2, 2, 24);
    const std::string footer = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
    withFooter.insert(withFooter.end(), footer.begin(), footer.end());
    const Bytes plain = image(2, 2, 24);
    TgaImage a, b;
    ASSERT_EQ(decodeTga(withFooter.data(), withFooter.size(), a), TgaStatus::Decoded);
    ASSERT_EQ(decodeTga(plain.data(), plain.size(), b), TgaStatus::Decoded);
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST(DecodeTga, SilentRefusalsStillTellTheHeaderSize) {
    // The header is well formed and the depth alone is refused. The sizes must be filled in all
    // the same, since the message for a silent failure is built from them; 5 and 3 differ, so
    // exchanged sizes would be noticed.
    const Bytes sixteen = image(5, 3, 16);
    TgaImage decoded;
    ASSERT_EQ(decodeTga(sixteen.data(), sixteen.size(), decoded), TgaStatus::Unsupported);
    EXPECT_EQ(decoded.width, 5);
    EXPECT_EQ(decoded.height, 3);
    EXPECT_EQ(decoded.depth, 16);
}

TEST(ReadTgaFile, GivesWhatTheDecoderGivesForTheSameBytes) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    std::vector<Case> cases = refusals();
    // The refused files compare empty pixels with empty pixels; these two rows are the ones that
    // compare real ones.
    cases.push_back({"24 bits", image(9, 5, 24), TgaStatus::Decoded});
    cases.push_back({"32 bits", image(3, 7, 32), TgaStatus::Decoded});
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = dir.write("image" + std::to_string(i) + ".tga", c.file);
        TgaImage fromFile, fromBytes;
        EXPECT_EQ(readTgaFile(path.c_str(), fromFile), c.status) << c.what;
        // The status is not looked at here: the line above checks the file reader's, and the
        // decoder's own is covered for the refusals by the first decoder test.
        decodeTga(c.file.data(), c.file.size(), fromBytes);
        EXPECT_EQ(fromFile.pixels, fromBytes.pixels) << c.what;
        EXPECT_EQ(fromFile.width, fromBytes.width) << c.what;
        EXPECT_EQ(fromFile.depth, fromBytes.depth) << c.what;
    }
    // This name was not written to the directory. A missing file has its own status, apart from
    // the BadHeader that an existing but empty file gets.
    TgaImage none;
    EXPECT_EQ(readTgaFile(dir.path("missing.tga").c_str(), none), TgaStatus::CannotOpen);
}

TEST(TgaFailureMessage, LoudFailuresNameTheFile) {
    // Without an image to describe, the message depends on the status and name alone. An empty
    // string means there is nothing to report, which holds for Unsupported as well as for success.
    EXPECT_EQ(tgaFailureMessage(TgaStatus::CannotOpen, "Images/hud.tga"),
              "Could not load texture file Images/hud.tga!!");
    EXPECT_EQ(tgaFailureMessage(TgaStatus::BadHeader, "Images/hud.tga"),
              "Error in texture file Images/hud.tga!!");
    EXPECT_EQ(tgaFailureMessage(TgaStatus::Unsupported, "Images/hud.tga"), "");
    EXPECT_EQ(tgaFailureMessage(TgaStatus::Decoded, "Images/hud.tga"), "");
}

// What the design's loader passes over in silence is named too, from the header read: one line
// for the file, whatever it claims.
TEST(TgaFailureMessage, TheSilentFailuresAreNamedToo) {
    // Hides the Case above within this test. All four files are refused as Unsupported, so the
    // wording has to be chosen from the header fields left in the image.
    struct Case {
        const char* what;
        Bytes file;
        std::string message; // after "Texture file Images/hull.tga"
    } cases[] = {
        {"16 bits", image(2, 2, 16),
         " is a 2 x 2 image of 16 bits a pixel, not 24 or 32: not loaded!!"},
        {"zero width", header(0, 2, 24),
         " is a 0 x 2 image of 24 bits a pixel, not 24 or 32: not loaded!!"},
        {"pixels one byte short", truncated(image(3, 3, 24), 1),
         " is cut short: it holds fewer pixels than its 3 x 3: not loaded!!"},
        {"huge claimed size", header(65535, 65535, 32),
         " is cut short: it holds fewer pixels than its 65535 x 65535: not loaded!!"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // The same file is written anew for each case. Its path does not appear in the expected
        // text, which uses the name handed to tgaFailureMessage.
        const std::string path = dir.write("hull.tga", c.file);
        TgaImage fromFile, fromBytes;
        const TgaStatus status = readTgaFile(path.c_str(), fromFile);
        EXPECT_EQ(tgaFailureMessage(status, "Images/hull.tga", fromFile),
                  "Texture file Images/hull.tga" + c.message)
            << c.what;
        // Both ways in must give the same text, so the file reader has to leave the claimed sizes
        // in the image just as the decoder does, even for 65535 x 65535.
        const TgaStatus decoded = decodeTga(c.file.data(), c.file.size(), fromBytes);
        EXPECT_EQ(tgaFailureMessage(decoded, "Images/hull.tga", fromBytes),
                  "Texture file Images/hull.tga" + c.message)
            << c.what;
    }
    // A default image, never decoded into: for BadHeader the longer form must ignore it and give
    // the same text as the form without an image.
    TgaImage none;
    EXPECT_EQ(tgaFailureMessage(TgaStatus::BadHeader, "Images/hull.tga", none),
              "Error in texture file Images/hull.tga!!")
        << "the design's own messages stay as they are";
}
