#pragma once
#include <mutex>

#include "engine/render/PictureDecoder.h"

namespace engine {

// Downloaded pictures decoded from memory by SDL_image: PNG and JPEG, and WebP where the
// library was built with it.
class SdlPictureDecoder : public PictureDecoder {
 public:
  SdlPictureDecoder();
  bool Supports(PictureFormat format) const override;
  // On a worker thread where the build has threads: a 4096 x 4096 picture takes longer than
  // a frame to decode.
  std::unique_ptr<PictureJob> DecodeLater(std::string bytes, glm::ivec2 fit) override;

 protected:
  std::shared_ptr<Picture> DecodePixels(std::string_view bytes, const PictureHeader& header,
                                        std::string& error) override;

 private:
  int codecs_ = 0;  // IMG_INIT_* flags the library could start
#if !defined(__EMSCRIPTEN__)
  std::mutex decoding_;  // held by the worker decoding a picture
#endif
};

}  // namespace engine
