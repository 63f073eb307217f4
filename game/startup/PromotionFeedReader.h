#pragma once
#include <cstddef>
#include <glm/glm.hpp>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"
#include "game/startup/AdManager.h"

namespace game {

// Reads the promotion feed once, in its first frame: downloads the XML document at the
// AdManager's feed address, reads up to ten entries per section into the AdManager's lists and
// downloads each section's pictures one after the other. A section's completion opens the
// promotion page or marks the icons ready, and the game's own entry leaves the full-screen lists.
class PromotionFeedReader : public engine::Component {
 public:
  static constexpr size_t kFeedMaxBytes = 256 * 1024;
  static constexpr size_t kPictureMaxBytes = 4 * 1024 * 1024;
  static constexpr int kMaxEntries = 10;
  // Decoded pictures are kept at most at the size a page draws them, and all of them together
  // in at most this many bytes; past it an entry shows the stand-in.
  static constexpr glm::ivec2 kFullScreenFit{1080, 1920};
  static constexpr glm::ivec2 kIconFit{512, 512};
  static constexpr size_t kPictureBudgetBytes = 48 * 1024 * 1024;
  size_t pictureBudgetBytes = kPictureBudgetBytes;  // run-time state; tests set a small one

  static void Reflect(engine::TypeBuilder<PromotionFeedReader>& t);

  void Start() override;
  engine::Routine LoadFeed();
  // Reads a downloaded feed into the AdManager's lists and starts each section's picture
  // downloads (the part after the feed's own download; the fuzzer calls it on any bytes).
  void ReadFeed(std::string_view text);
  // Five seconds after the portrait pictures are in, the game's own entry leaves that list.
  engine::Routine RemoveOwnEntry();

 private:
  enum class Section { Portrait, Landscape, Icon };
  PromotionList& ListOf(AdManager& ads, Section section);
  int& NextOf(Section section);
  void ReadSection(Section section, const char* element, const char* picturePrefix,
                   const char* linkPrefix);
  engine::Routine Download(Section section, std::string url, int index);
  // Another entry with the same address whose picture has arrived, or -1.
  int SamePictureAs(Section section, int index);
  void Complete(Section section);

  pugi::xml_document document_;
  pugi::xml_node root_;
  int nextPortrait_ = 0;
  int nextIcon_ = 0;
  int nextLandscape_ = 0;
  size_t pictureBytes_ = 0;  // decoded so far
  engine::Handle<AdManager> ads_;
};

}  // namespace game
