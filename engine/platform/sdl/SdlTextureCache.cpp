/*
 * Turns texture requests into SDL textures and keeps them under a key made from the request. Get
 * loads on the first miss through the loader for the request's kind and stamps the entry with the
 * current frame; EndFrame, called once per drawn frame, drops entries whose stamp is too old and
 * moves the frame counter on. Failed loads are stored as well, so they are not retried while in
 * use. Fonts and image sizes sit in maps of their own that are not trimmed.
 */
#include "engine/platform/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/render/SvgSize.h"

namespace engine {
namespace {

// Textures not drawn for this many frames are dropped (about two seconds at 60 fps).
constexpr int64_t kKeepFrames = 120;

// Compares from the back. The length test must come first, because std::equal reads as many
// characters from s as suffix has.
bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
    // tolower is undefined for negative values, which a plain char can hold in a UTF-8 path, hence
    // the casts.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool IsSvg(const std::string& path) { return EndsWithNoCase(path, ".svg"); }

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The cache key: what changes the pixels. A PNG is loaded at its own size whatever is asked.
std::string CacheKey(const TextureRequest& request) {
  TextureRequest r = request;
  // Repeating is handled when drawing, so both uses of a picture share one texture.
  r.repeat = false;
  // A PNG asked for at 100x100 and at 200x200 gets one entry; an SVG gets two, as each size is
  // rasterised separately.
  if (r.kind == TextureRequest::Kind::Image && !IsSvg(r.path)) r.pixelWidth = r.pixelHeight = 0;
  return r.Key();
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer& renderer) : renderer_(renderer) {
  ttf_ = TTF_Init() == 0;
  if (!ttf_) Log::error(std::string("cannot start the font renderer: ") + TTF_GetError());
  SDL_RendererInfo info;
  // The smaller limit serves both directions. A renderer that reports no limit leaves the default
  // in place.
  if (SDL_GetRendererInfo(&renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);

  SurfacePtr magenta(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
  if (magenta) {
    SDL_FillRect(magenta.get(), nullptr, SDL_MapRGBA(magenta->format, 255, 0, 255, 255));
    placeholder_.reset(SDL_CreateTextureFromSurface(&renderer_, magenta.get()));
  }
  if (!placeholder_)
    Log::error(std::string("cannot create placeholder texture: ") + SDL_GetError());
}

// Fonts must close before the font renderer stops. The textures go after this body, with the
// members, so the SDL renderer must still exist then.
SdlTextureCache::~SdlTextureCache() {
  fonts_.clear();
  if (ttf_) TTF_Quit();
}

SDL_Texture* SdlTextureCache::Get(const TextureRequest& request) {
  if (request.kind == TextureRequest::Kind::None) return nullptr;
  const std::string key = CacheKey(request);
  auto it = textures_.find(key);
  if (it == textures_.end()) it = textures_.emplace(key, Load(request)).first;
  it->second.lastUsed = frame_;
  // The pointer still belongs to the cache and dies with its entry. It is null for text with
  // nothing to draw, and also if the placeholder itself could not be made.
  return it->second.placeholder ? placeholder_.get() : it->second.texture.get();
}

void SdlTextureCache::EndFrame() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // An entry last used in frame 10 survives the check in frame 130 (difference 120) and is
    // dropped in frame 131.
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = textures_.erase(it);
    else
      ++it;
  }
  ++frame_;
}

SdlTextureCache::Entry SdlTextureCache::Load(const TextureRequest& request) {
  if (request.kind == TextureRequest::Kind::Pixels) return LoadPixels(request);
  return request.kind == TextureRequest::Kind::Text ? LoadText(request) : LoadImage(request);
}

SdlTextureCache::Entry SdlTextureCache::LoadPixels(const TextureRequest& request) {
  Entry entry;
  const Picture* p = request.picture.get();
  // The buffer must hold four bytes per pixel, so a 2x2 picture needs at least 16. A shorter one
  // would make SDL read past its end.
  if (!p || p->width <= 0 || p->height <= 0 ||
      p->rgba.size() < static_cast<size_t>(p->width) * p->height * 4 ||
      p->width > maxTextureSize_ || p->height > maxTextureSize_) {
    entry.placeholder = true;
    return entry;
  }
  // SDL wants a non-const pointer, but the surface is only read here. It borrows the picture's
  // memory, which the request keeps alive during the call.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p->rgba.data()),
                                                        p->width, p->height, 32, p->width * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!entry.texture) {
    ReportOnce(request.Key(), std::string("cannot make a texture of a picture: ") + SDL_GetError());
    entry.placeholder = true;
    return entry;
  }
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  return entry;
}

// The first message for a key silences later ones, so an image that failed in ImageSize is not
// reported again by LoadImage.
void SdlTextureCache::ReportOnce(const std::string& path, const std::string& message) {
  if (reported_.insert(path).second) Log::error(message);
}

SdlTextureCache::Entry SdlTextureCache::LoadImage(const TextureRequest& request) {
  Entry entry;
  const std::string& path = request.path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ReportOnce(path, "missing image: " + path);
    entry.placeholder = true;
    return entry;
  }
  SurfacePtr surface;
  if (IsSvg(path)) {
    // Limits the size to what the renderer can hold: with a limit of 8192, a request for 10000 is
    // rasterised at 8192.
    const int w = std::clamp(request.pixelWidth, 0, maxTextureSize_);
    const int h = std::clamp(request.pixelHeight, 0, maxTextureSize_);
    // The rasteriser leaks on a file without a size, and it could not draw it anyway.
    const std::string text = ReadFile(path);
    if (SvgSize(text) == glm::ivec2{0, 0}) {
      ReportOnce(path, "cannot load image " + path + ": not an SVG with a size");
      entry.placeholder = true;
      return entry;
    }
    // The stream reads straight from text, which must stay alive until it is closed. The SVG
    // loader does not close it, so that happens here.
    if (SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()))) {
      surface.reset(IMG_LoadSizedSVG_RW(rw, w, h));
      SDL_RWclose(rw);
    }
  } else {
    surface.reset(IMG_Load(path.c_str()));
  }
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!entry.texture) {
    ReportOnce(path, "cannot load image " + path + ": " + SDL_GetError());
    entry.placeholder = true;
    return entry;
  }
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  return entry;
}

SdlTextureCache::Entry SdlTextureCache::LoadText(const TextureRequest& request) {
  Entry entry;
  TTF_Font* font = Font(request.fontPath, request.fontPixelSize);
  // An empty entry, not a placeholder: Get then returns null and the text is skipped instead of
  // showing as magenta.
  if (!font || request.text.empty()) return entry;
  SurfacePtr surface = RenderText(*font, request.text);
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
  if (!entry.texture) {
    ReportOnce(request.fontPath + "\n" + request.text,
               "cannot render text \"" + request.text + "\": " + SDL_GetError());
    return entry;
  }
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  return entry;
}

// White glyphs: the vertex colours tint them. Line breaks start new lines.
SurfacePtr SdlTextureCache::RenderText(TTF_Font& font, const std::string& text) {
  const SDL_Color white{255, 255, 255, 255};
  // The wrap width of 0 means lines break at newlines only, not at a given width.
  if (text.find('\n') != std::string::npos)
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), white, 0));
  return SurfacePtr(TTF_RenderUTF8_Blended(&font, text.c_str(), white));
}

TTF_Font* SdlTextureCache::Font(const std::string& path, int pixelSize) {
  const int size = std::max(1, pixelSize);
  // The size is part of the key because an open font has one size: size 24 of a.ttf is stored as
  // "24:a.ttf".
  const std::string key = std::to_string(size) + ":" + path;
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  FontPtr font(TTF_OpenFont(path.c_str(), size));
  if (!font) ReportOnce(path, "cannot open font " + path + ": " + SDL_GetError());
  // A null font is stored too, so a file that failed is not opened again for each text.
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

glm::ivec2 SdlTextureCache::MeasureText(const std::string& text, const std::string& fontPath,
                                        int pixelSize) {
  TTF_Font* font = Font(fontPath, pixelSize);
  if (!font) return {0, 0};
  if (text.find('\n') != std::string::npos) {
    // Wrapped layout has its own rules for blank and trailing lines: measure what is drawn.
    TextureRequest request;
    request.kind = TextureRequest::Kind::Text;
    request.text = text;
    request.fontPath = fontPath;
    request.fontPixelSize = pixelSize;
    int w = 0, h = 0;
    // Rendering through Get leaves the texture in the cache, stamped as used in the current frame.
    if (SDL_Texture* t = Get(request); t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0)
      return {w, h};
    return {0, 0};
  }
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
  return {w, h};
}

// Results are kept for the life of the cache, including {0, 0} for a failure, so a file changed
// later is not measured again. Images other than SVG are decoded in full just to learn their size.
glm::ivec2 SdlTextureCache::ImageSize(const std::string& path) {
  auto it = imageSizes_.find(path);
  if (it != imageSizes_.end()) return it->second;
  glm::ivec2 size{0, 0};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    ReportOnce(path, "missing image: " + path);
  } else if (IsSvg(path)) {
    size = SvgSize(ReadFile(path));
    if (size == glm::ivec2{0, 0}) ReportOnce(path, "cannot read the size of image " + path);
  } else if (SurfacePtr s{IMG_Load(path.c_str())}) {
    size = {s->w, s->h};
  } else {
    ReportOnce(path, "cannot load image " + path + ": " + SDL_GetError());
  }
  imageSizes_.emplace(path, size);
  return size;
}

}  // namespace engine
