#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/platform/sdl/SdlHandles.h"
#include "engine/render/DrawList.h"

namespace engine {

// Rasterises texture requests (SVG at the size they appear, PNG, text) once and keeps them while
// they are drawn. Images that cannot be loaded show as magenta, with one log line per file.
class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer& renderer);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The texture for a request, or null when there is nothing to draw (no font, empty text).
  SDL_Texture* Get(const TextureRequest& request);
  glm::ivec2 MeasureText(const std::string& text, const std::string& fontPath, int pixelSize);
  glm::ivec2 ImageSize(const std::string& path);
  // Drops textures not drawn for a while: texts change often and sprites change size in tweens.
  void EndFrame();
  size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    TexturePtr texture;
    bool placeholder = false;  // the shared magenta texture stands in
    int64_t lastUsed = 0;
  };
  Entry Load(const TextureRequest& request);
  Entry LoadImage(const TextureRequest& request);
  Entry LoadText(const TextureRequest& request);
  Entry LoadPixels(const TextureRequest& request);
  SurfacePtr RenderText(TTF_Font& font, const std::string& text);
  TTF_Font* Font(const std::string& path, int pixelSize);
  void ReportOnce(const std::string& path, const std::string& message);

  SDL_Renderer& renderer_;
  bool ttf_ = false;  // our own hold on the font renderer, so fonts close before it stops
  TexturePtr placeholder_;
  int maxTextureSize_ = 8192;
  int64_t frame_ = 0;
  std::unordered_map<std::string, Entry> textures_;
  std::map<std::string, FontPtr> fonts_;  // null: the font could not be opened
  std::map<std::string, glm::ivec2> imageSizes_;
  std::set<std::string> reported_;
};

}  // namespace engine
