#pragma once
#include <cstddef>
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
class XMLReader : public engine::Component {
 public:
  static constexpr size_t kFeedMaxBytes = 256 * 1024;
  static constexpr size_t kPictureMaxBytes = 4 * 1024 * 1024;
  static constexpr int kMaxEntries = 10;

  static void Reflect(engine::TypeBuilder<XMLReader>& t);

  void Start() override;

  engine::Routine LoadAllCommonXML();
  // Reads a downloaded feed into the AdManager's lists and starts each section's picture
  // downloads (the part after the feed's own download; the fuzzer calls it on any bytes).
  void ReadFeed(std::string_view text);
  void ReadAllCommonXmlDataPortrail();
  void ReadAllCommonXmlDataLandscape();
  void ReadAllCommonXmlDataCion();
  engine::Routine Downloadportrait(std::string url, int Index);
  engine::Routine Downloadlandscape(std::string url, int Index);
  engine::Routine DownloadiConImg(std::string url, int Index);
  int IsFoundMGLink(int Index);
  int IsFoundlaLink(int Index);
  int IsFoundicLink(int Index);
  engine::Routine RemoveCurrentApplink();

 private:
  enum class Section { Portrait, Landscape, Icon };
  struct Lists {
    std::vector<std::shared_ptr<engine::Sprite>>& pictures;
    std::vector<std::string>& addresses;
    std::vector<std::string>& links;
    int& next;
  };
  Lists ListsOf(AdManager& ads, Section section);
  void ReadSection(Section section, const char* element, const char* picturePrefix,
                   const char* linkPrefix);
  engine::Routine DownloadStep(Section section, std::string url, int Index);
  void StartStep(Section section, std::string url, int Index);
  int IsFound(Section section, int Index);
  void Complete(Section section);

  pugi::xml_document document_;
  pugi::xml_node MainNode;
  pugi::xml_node MoreGamesNode;
  pugi::xml_node IconGameNode;
  pugi::xml_node LandscapeNode;
  int NextMGIndex = 0;
  int NextIConIndex = 0;
  int NextLandIndex = 0;
  engine::Handle<AdManager> ads_;
};

}  // namespace game
