#pragma once
#include <memory>
#include <string>

namespace engine {

class Resources;

// A sound file from content/sounds, loaded by name (NAME.wav or NAME.ogg). A missing file is
// reported once and gives a silent clip, so a level with a lost sound still plays.
class AudioClip {
 public:
  AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

  static std::shared_ptr<AudioClip> Load(Resources& resources, const std::string& name,
                                         std::string& error);
  const std::string& AssetName() const { return name_; }
  // The file to play; empty for a silent clip.
  const std::string& path() const { return path_; }
  bool playable() const { return !path_.empty(); }

 private:
  std::string name_;
  std::string path_;
};

}  // namespace engine
