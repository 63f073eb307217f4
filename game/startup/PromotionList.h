#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace game {

// One promotion of the feed: where its picture is, the picture once downloaded, and the page
// a press opens.
struct Promotion {
  std::string pictureAddress;
  std::shared_ptr<engine::Sprite> picture;  // null until downloaded
  std::optional<std::string> link;          // none: the feed gave fewer links than pictures
};

// One section of the feed (portrait, landscape or icons). Links pair with pictures by
// position, so the entries with a link always come first.
struct PromotionList {
  std::vector<Promotion> entries;

  // The entries that have a link: the ones that can be shown.
  size_t LinkedCount() const;
  const std::string& LinkOf(size_t k) const { return *entries[k].link; }
  // Whether entry k is there and has a link.
  bool HasLink(size_t k) const { return k < entries.size() && entries[k].link.has_value(); }

  // The section as three lists, the way the state dumps and scene data hold it.
  std::vector<std::string> PictureAddresses() const;
  std::vector<std::string> Links() const;
  std::vector<std::shared_ptr<engine::Sprite>> Pictures() const;
  void SetPictureAddresses(const std::vector<std::string>& addresses);
  void SetLinks(const std::vector<std::string>& links);
  void SetPictures(const std::vector<std::shared_ptr<engine::Sprite>>& pictures);
};

}  // namespace game
