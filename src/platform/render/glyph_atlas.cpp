/*
 * Finds a font, rasterises its glyphs on demand into one single-channel texture and measures text
 * with them. Get looks a glyph up by size and code point; on a miss it renders the glyph, places
 * it at a pen that fills rows from left to right, and caches the result. When no row is left, the
 * whole atlas is cleared and filled again, which makes earlier texture coordinates stale and
 * raises the generation. FreeType's face holds one current size, so the metric and glyph calls set
 * it first. A current GL context is needed from construction to destruction.
 */
#include "platform/render/glyph_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
constexpr const char* kFallbackFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kPadding = 1;
}  // namespace

std::string FindJapaneseFont() {
  std::string found;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      // Fontconfig answers with its closest match even when the requested family is not installed,
      // so the family name is checked before the file is accepted.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          std::string_view(reinterpret_cast<const char*>(family)).find("IPA") !=
              std::string_view::npos) {
        // The string must be copied here, because file points into the match destroyed below.
        found = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  std::error_code ec;
  if (found.empty() && std::filesystem::exists(kFallbackFont, ec)) found = kFallbackFont;
  return found;
}

// Decodes one UTF-8 code point at i, which must be below text.size(), and moves i past it.
// Malformed input yields U+FFFD and still advances i, so loops over the text end. The bytes E3 81
// 82 give 3, then 0xC1, then 0x3042.
char32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= text.size()) {  // truncated sequence
    i = text.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Stops at the offending byte without consuming it, so that it is decoded next as a start of
      // its own.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

GlyphAtlas::GlyphAtlas(const std::string& fontPath)
    : fontPath_(fontPath.empty() ? FindJapaneseFont() : fontPath) {
  if (fontPath_.empty())
    throw std::runtime_error("no Japanese font (install fonts-ipafont-gothic)");
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType init failed");
  if (FT_New_Face(library_, fontPath_.c_str(), 0, &face_) != 0) {
    // The destructor does not run when a constructor throws, so the library is released by hand.
    FT_Done_FreeType(library_);
    throw std::runtime_error("cannot load font " + fontPath_);
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Reset();
}

GlyphAtlas::~GlyphAtlas() {
  glDeleteTextures(1, &texture_);
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

void GlyphAtlas::Reset() {
  std::vector<unsigned char> blank(static_cast<size_t>(kSize) * kSize, 0);
  // A 3x3 solid block in the corner: solid shapes sample its centre texel.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) blank[static_cast<size_t>(y) * kSize + x] = 255;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
  glyphs_.clear();
  // The pen starts to the right of the solid block, and the initial row height keeps the next row
  // below it, so glyphs do not overwrite it.
  penX_ = 4;
  penY_ = 0;
  rowHeight_ = 4;
  ++generation_;
}

void GlyphAtlas::SetSize(int pixelSize) {
  // Skips the FreeType call when the face already has this size.
  if (pixelSize != currentSize_) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
  }
}

float GlyphAtlas::Ascender(int pixelSize) {
  SetSize(pixelSize);
  // FreeType gives these metrics in 64ths of a pixel.
  return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
}

float GlyphAtlas::LineHeight(int pixelSize) {
  SetSize(pixelSize);
  return static_cast<float>(face_->size->metrics.height) / 64.0f;
}

const Glyph& GlyphAtlas::Get(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // The size fills the upper 32 bits and the code point the lower, so each size of a character has
  // its own entry.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  SetSize(pixelSize);
  Glyph glyph;
  // If loading fails, the default glyph is cached all the same, and the load is not tried again
  // until a reset.
  if (FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.bearingX = slot->bitmap_left;
    glyph.bearingY = slot->bitmap_top;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // A space has no pixels but does have an advance, so it takes no room in the atlas.
    if (glyph.width > 0 && glyph.height > 0) {
      if (penX_ + glyph.width + kPadding > kSize) {
        penX_ = 0;
        penY_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
      }
      if (penY_ + glyph.height + kPadding > kSize) {
        // Full: start over; glyphs are rasterised again as they are asked for.
        if (beforeReset_) beforeReset_();
        Reset();
        return Get(codepoint, pixelSize);
      }
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // Rows in the bitmap may be wider than the glyph; at one byte per pixel, the pitch is the
      // row length in pixels. It is set back to 0 afterwards so that other uploads are unaffected.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
      glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, glyph.width, glyph.height, GL_RED,
                      GL_UNSIGNED_BYTE, bitmap.buffer);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glyph.u0 = static_cast<float>(penX_) / kSize;
      glyph.v0 = static_cast<float>(penY_) / kSize;
      glyph.u1 = static_cast<float>(penX_ + glyph.width) / kSize;
      glyph.v1 = static_cast<float>(penY_ + glyph.height) / kSize;
      penX_ += glyph.width + kPadding;
      rowHeight_ = std::max(rowHeight_, glyph.height);
    }
  }
  return glyphs_.emplace(key, glyph).first->second;
}

// Measuring goes through Get, so it can rasterise new glyphs and even reset the atlas. Empty text
// has width 0 and counts as one line, and a trailing newline adds another.
float GlyphAtlas::Measure(std::string_view text, int pixelSize, int* lines) {
  float widest = 0.0f, line = 0.0f;
  int count = 1;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodepoint(text, i);
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      ++count;
      continue;
    }
    line += Get(cp, pixelSize).advance;
  }
  if (lines) *lines = count;
  // The last line has no newline to close it, so it is compared here.
  return std::max(widest, line);
}

}  // namespace engine
