#include "game/startup/PromotionList.h"

#include <algorithm>

namespace game {

size_t PromotionList::LinkedCount() const {
  size_t n = 0;
  while (n < entries.size() && entries[n].link) ++n;
  return n;
}

std::vector<std::string> PromotionList::PictureAddresses() const {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const Promotion& p : entries) out.push_back(p.pictureAddress);
  return out;
}

std::vector<std::string> PromotionList::Links() const {
  std::vector<std::string> out;
  for (size_t k = 0; k < LinkedCount(); ++k) out.push_back(LinkOf(k));
  return out;
}

std::vector<std::shared_ptr<engine::Sprite>> PromotionList::Pictures() const {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  out.reserve(entries.size());
  for (const Promotion& p : entries) out.push_back(p.picture);
  return out;
}

void PromotionList::SetPictureAddresses(const std::vector<std::string>& addresses) {
  entries.resize(std::max(entries.size(), addresses.size()));
  for (size_t k = 0; k < addresses.size(); ++k) entries[k].pictureAddress = addresses[k];
}

void PromotionList::SetLinks(const std::vector<std::string>& links) {
  entries.resize(std::max(entries.size(), links.size()));
  for (size_t k = 0; k < entries.size(); ++k)
    entries[k].link = k < links.size() ? std::optional<std::string>(links[k]) : std::nullopt;
}

void PromotionList::SetPictures(const std::vector<std::shared_ptr<engine::Sprite>>& pictures) {
  entries.resize(std::max(entries.size(), pictures.size()));
  for (size_t k = 0; k < pictures.size(); ++k) entries[k].picture = pictures[k];
}

}  // namespace game
