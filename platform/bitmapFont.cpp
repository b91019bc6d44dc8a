// SPDX-License-Identifier: MIT
// bitmapFont.cpp -- face lookup with fontconfig, 1-bit glyph rendering with FreeType, GL lists
#include "platform/bitmapFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdlib>
#include <future>
#include <iterator>
#include <strings.h>
#include <system_error>
#include <vector>

namespace {

constexpr int kGlyphCount = 255; // codes 0 to 254; the list of 255 stays empty
constexpr char kBoldSuffix[] = " Bold";

// Windows-1252 codes 128 to 159; 0 where the code page assigns nothing.
constexpr unsigned kCodePage128[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A glyph as glBitmap takes it: rows bottom-up, each padded to whole bytes.
struct GlyphBitmap {
    bool character = false; // false: the list stays empty
    int width = 0, rows = 0;
    float xOrigin = 0, yOrigin = 0; // pixels from the bitmap's lower left corner to the pen
    float advance = 0;              // pixels the pen moves right
    std::vector<GLubyte> bits;
};

// fontconfig keeps what its first match builds until FcFini, and loses part of it without one:
// released at exit, it leaves the leak checks nothing to report but what the game itself loses.
void releaseFontconfigAtExit() {
    static const bool registered = std::atexit(FcFini) == 0;
    (void)registered;
}

// Splits a trailing " Bold" off the face name.
std::string familyOf(const char* face, bool& bold) {
    std::string family = face;
    const size_t suffix = sizeof kBoldSuffix - 1;
    bold = family.size() > suffix &&
           strcasecmp(family.c_str() + family.size() - suffix, kBoldSuffix) == 0;
    if (bold)
        family.resize(family.size() - suffix);
    return family;
}

std::string stringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return "";
    return reinterpret_cast<const char*>(value);
}

// Whether pixel x of a FreeType bitmap row is set, for the 1-bit and the 8-bit grey formats.
bool inked(const FT_Bitmap& bitmap, const unsigned char* row, unsigned x) {
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return row[x / 8] & (0x80 >> (x % 8));
    return row[x] >= 128;
}

// Converts the rendered slot, flipping FreeType's top-down rows into glBitmap's bottom-up ones.
GlyphBitmap bitmapOf(const FT_GlyphSlot slot) {
    GlyphBitmap glyph;
    glyph.character = true;
    glyph.advance = float(slot->advance.x) / 64;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph; // no ink we can read: the glyph only advances
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.xOrigin = float(-slot->bitmap_left);
    glyph.yOrigin = float(glyph.rows - slot->bitmap_top);
    const int stride = (glyph.width + 7) / 8;
    glyph.bits.assign(size_t(stride) * size_t(glyph.rows), 0);
    const unsigned char* top = bitmap.pitch >= 0 || bitmap.rows == 0
                                   ? bitmap.buffer
                                   : bitmap.buffer + ptrdiff_t(bitmap.rows - 1) * -bitmap.pitch;
    for (int r = 0; r < glyph.rows; ++r) {
        const unsigned char* in = top + ptrdiff_t(r) * bitmap.pitch;
        GLubyte* out = &glyph.bits[size_t(glyph.rows - 1 - r) * size_t(stride)];
        for (unsigned x = 0; x < bitmap.width; ++x)
            if (inked(bitmap, in, x))
                out[x / 8] |= GLubyte(0x80 >> (x % 8));
    }
    return glyph;
}

GlyphBitmap renderGlyph(FT_Face face, unsigned char code) {
    const unsigned unicode = windows1252ToUnicode(code);
    if (unicode == 0)
        return {};
    // Glyph index 0, for a character the font lacks, is the font's missing-glyph box.
    const FT_UInt index = FT_Get_Char_Index(face, unicode);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return {}; // a broken glyph costs its character, not the font
    return bitmapOf(face->glyph);
}

// Renders all glyphs into memory, so a failure leaves the GL lists as they were.
bool renderGlyphs(const FontMatch& match, int pixelHeight, std::vector<GlyphBitmap>& glyphs) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool ok = FT_New_Face(library, match.file.c_str(), match.index, &face) == 0 &&
              FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight)) == 0;
    if (ok)
        for (int code = 0; code < kGlyphCount; ++code)
            glyphs.push_back(renderGlyph(face, static_cast<unsigned char>(code)));
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

void recordLists(const std::vector<GlyphBitmap>& glyphs, GLuint listBase) {
    // glBitmap copies its image when the list is compiled, with the unpack state of that moment.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    for (size_t code = 0; code < glyphs.size(); ++code) {
        const GlyphBitmap& g = glyphs[code];
        glNewList(listBase + GLuint(code), GL_COMPILE);
        if (g.character)
            glBitmap(g.width, g.rows, g.xOrigin, g.yOrigin, g.advance, 0,
                     g.bits.empty() ? nullptr : g.bits.data());
        glEndList();
    }
    glPopClientAttrib();
}

} // namespace

namespace {

// matchFont's work, on any thread (fontconfig's own set-up is thread-safe); it leaves FcFini's
// registration to the caller's thread.
FontMatch matchFontNow(const char* face) {
    FontMatch match;
    if (!face || !FcInit())
        return match;
    bool bold = false;
    const std::string family = familyOf(face, bold);
    // The name goes in as a plain family value: never parsed as a fontconfig pattern string,
    // whose ':' and '-' would change the request.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (bold)
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return match;
    match.file = stringOf(found, FC_FILE);
    match.family = stringOf(found, FC_FAMILY);
    match.style = stringOf(found, FC_STYLE);
    int index = 0, weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch)
        match.index = index;
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch)
        match.bold = weight >= FC_WEIGHT_BOLD;
    FcPatternDestroy(found);
    return match;
}

} // namespace

unsigned windows1252ToUnicode(unsigned char code) {
    if (code < 32 || code == 127)
        return 0;
    if (code >= 128 && code < 160)
        return kCodePage128[code - 128];
    return code;
}

namespace {

// A font's glyphs rendered ahead of their lists (prefetchBitmapFonts).
struct PreparedFont {
    std::string face;
    int pixelHeight = 0;
    bool ok = false; // matched and rendered
    std::vector<GlyphBitmap> glyphs;
};

bool renderFont(const char* face, int pixelHeight, std::vector<GlyphBitmap>& glyphs) {
    if (pixelHeight < 1 || pixelHeight > kMaxFontPixelHeight)
        return false;
    const FontMatch match = matchFontNow(face);
    return !match.file.empty() && renderGlyphs(match, pixelHeight, glyphs);
}

std::future<std::vector<PreparedFont>> prefetching; // prefetchBitmapFonts' thread, until taken
std::vector<PreparedFont> prepared;                 // its fonts, each handed out once

// Waits for the prefetch, if one runs, and takes its fonts; on the thread that builds fonts.
void takePrefetchedFonts() {
    if (!prefetching.valid())
        return;
    std::vector<PreparedFont> fonts = prefetching.get();
    prepared.insert(prepared.end(), std::make_move_iterator(fonts.begin()),
                    std::make_move_iterator(fonts.end()));
}

} // namespace

FontMatch matchFont(const char* face) {
    takePrefetchedFonts(); // fontconfig is not asked from two threads at once
    releaseFontconfigAtExit();
    return matchFontNow(face);
}

void prefetchBitmapFonts(const std::vector<FontRequest>& fonts) {
    if (prefetching.valid())
        return;
    try {
        prefetching = std::async(std::launch::async, [fonts] {
            std::vector<PreparedFont> done;
            for (const FontRequest& request : fonts) {
                PreparedFont font;
                font.face = request.face;
                font.pixelHeight = request.pixelHeight;
                font.ok = renderFont(request.face.c_str(), request.pixelHeight, font.glyphs);
                done.push_back(std::move(font));
            }
            return done;
        });
    } catch (const std::system_error&) {
        // no thread to be had: each font is rendered when it is built
    }
}

bool buildBitmapFont(const char* face, int pixelHeight, GLuint listBase) {
    takePrefetchedFonts();
    releaseFontconfigAtExit();
    for (auto font = prepared.begin(); face && font != prepared.end(); ++font)
        if (font->face == face && font->pixelHeight == pixelHeight) {
            const PreparedFont taken = std::move(*font);
            prepared.erase(font);
            if (!taken.ok)
                break; // tried again now: a second attempt is the caller's choice
            recordLists(taken.glyphs, listBase);
            return true;
        }
    std::vector<GlyphBitmap> glyphs;
    if (!renderFont(face, pixelHeight, glyphs))
        return false;
    recordLists(glyphs, listBase);
    return true;
}
