#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ScaleTween.h"
#include "engine/tween/Tween.h"
#include "tests/support/RecordingAudio.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A frame length that sums exactly, so game times land on the values the tests name.
constexpr float kFrame = 0.125f;

class MediaTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs, so lines logged during its construction are
  // cleared too, and a test that counts lines sees just its own.
  MediaTest() {
    Log::SetEcho(false);
    Log::Clear();
  }
  Engine engine;
};

TEST(Ease, CurvesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Expected values come from each curve's formula. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
  // InOutSine at 0.25 is (1 - cos(pi / 4)) / 2, about 0.146.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(kPi / 4)) / 2},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutBack, 1.0f, 1.0f},
      {Ease::InSine, 2.0f, 1.0f},  // past the end holds the end
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f) << EaseName(c.ease) << " at " << c.t;
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // the overshoot
}

TEST_F(MediaTest, ScaleTweenFollowsItsCurveAfterTheDelayThenRemovesItself) {
  GameObject& star = engine.CreateObject("Star");
  Tween::Scale(star, {3, 3, 1}, 1.0f, 0.5f, Ease::InSine);

  engine.RunFrames(4, kFrame);  // t = 0.5: the delay just ended
  EXPECT_FLOAT_EQ(star.transform().localScale().x, 1.0f);
  engine.RunFrames(4, kFrame);  // t = 1.0: half way
  // Half way through InSine the curve is at 1 - cos(pi / 4) = 0.293, so the scale is 1 + 2 * 0.293
  // = 1.586.
  EXPECT_NEAR(star.transform().localScale().x, 1.0f + 2.0f * (1.0f - std::cos(kPi / 4)), 1e-4f);
  EXPECT_FLOAT_EQ(star.transform().localScale().z, 1.0f);
  engine.RunFrames(4, kFrame);  // t = 1.5: done
  EXPECT_FLOAT_EQ(star.transform().localScale().x, 3.0f);
  EXPECT_EQ(star.GetComponent<ScaleTween>(), nullptr);
}

TEST_F(MediaTest, QueuedScaleTweensPlayOneAfterTheOther) {
  GameObject& star = engine.CreateObject("Star");
  star.transform().SetLocalScale(glm::vec3(0.0f));
  bool popped = false;
  // The callback is attached to the tween Scale returns, which is in time because no frame has run
  // yet.
  Tween::Scale(star, glm::vec3(1.25f), 0.25f, 0.0f, Ease::OutBack).onComplete = [&] {
    popped = true;
  };
  // The delay equals the first tween's duration, so this one takes over just as that one ends.
  // Both sit on the same object meanwhile.
  Tween::Scale(star, glm::vec3(1.0f), 0.25f, 0.25f, Ease::OutSine);
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(popped);
  EXPECT_FLOAT_EQ(star.transform().localScale().x, 1.25f);
  engine.RunFrames(1, kFrame);  // the second starts from 1.25
  // The tween has to read its starting scale when its delay ends: 1.25 - 0.25 * 0.707 = 1.073. Had
  // it read the scale when created, it would start from 0 and show 0.707 here.
  EXPECT_NEAR(star.transform().localScale().x, 1.25f - 0.25f * std::sin(kPi / 4), 1e-4f);
  engine.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(star.transform().localScale().x, 1.0f);
}

const char* const kDogScene = R"({"objects": [{"name": "Dog", "components": [
  {"type": "SpriteRenderer"},
  {"type": "Animator",
   "states": [{"name": "idle", "sprite": "ball"}, {"name": "happy", "sprite": "star_full"},
              {"name": "eat", "sprite": "glass"}],
   "transitions": [{"from": "any", "to": "happy", "bool": "Levelcomplete", "value": true},
                   {"from": "happy", "to": "idle", "bool": "Levelcomplete", "value": false},
                   {"from": "idle", "to": "eat", "trigger": "EatFood"},
                   {"from": "eat", "to": "idle", "after": 0.5}]}]}]})";

TEST_F(MediaTest, AnimatorParametersSwitchTheShownSprite) {
  engine.LoadSceneJson(Json::parse(kDogScene), "dog", "dog.json");
  auto& animator = *engine.FindObjectOfType<Animator>();
  auto& renderer = *engine.FindObjectOfType<SpriteRenderer>();
  auto shown = [&] { return renderer.sprite ? renderer.sprite->AssetName() : std::string(); };
  EXPECT_EQ(animator.currentState(), "idle");
  EXPECT_EQ(shown(), "ball");

  // Setting a parameter evaluates the transitions within the call, so the sprite changes without a
  // frame being run.
  animator.SetBool("Levelcomplete", true);
  EXPECT_TRUE(animator.GetBool("Levelcomplete"));
  EXPECT_EQ(shown(), "star_full");

  // No transition takes the trigger from "happy": it waits until one does.
  animator.SetTrigger("EatFood");
  EXPECT_EQ(animator.currentState(), "happy");
  animator.SetBool("Levelcomplete", false);
  // One SetBool call makes two moves: "happy" to "idle" on the bool, then "idle" to "eat" on the
  // trigger that was still waiting. Taking that transition uses the trigger up.
  EXPECT_EQ(animator.currentState(), "eat");
  EXPECT_EQ(shown(), "glass");
  EXPECT_FALSE(animator.IsTriggerSet("EatFood"));

  // Five frames are 0.625 s, one more than the 0.5 s stay needs, which leaves a frame in which a
  // trigger still set would show.
  engine.RunFrames(5, kFrame);  // 0.5 s in "eat", then back; the used trigger does not fire again
  EXPECT_EQ(animator.currentState(), "idle");
  EXPECT_EQ(shown(), "ball");

  animator.SetTrigger("EatFood");
  animator.ResetTrigger("EatFood");
  EXPECT_EQ(animator.currentState(), "eat");  // fired at once from idle, before the reset
}

TEST_F(MediaTest, AnimatorTransitionNeedsOneCondition) {
  std::string scene = kDogScene;
  // The 14 characters are exactly the text searched for, so the JSON stays valid and the last
  // transition keeps just its "from" and "to". Changing the spacing in kDogScene breaks this
  // search.
  scene.replace(scene.find(", \"after\": 0.5"), 14, "");
  EXPECT_THROW(engine.LoadSceneJson(Json::parse(scene), "dog", "dog.json"), ContentError);
}

TEST_F(MediaTest, ParticleBurstEmitsItsCountThenEnds) {
  auto burst = [](Engine& e) {
    GameObject& o = e.CreateObject("Sparkles");
    o.transform().SetPosition({1, 2, 0});
    auto& ps = o.AddComponent<ParticleSystem>();
    // With play on awake off, the explicit Play below is the one burst, and it starts after all
    // settings are in place.
    ps.playOnAwake = false;
    ps.count = 12;
    ps.lifetime = 0.5f;
    ps.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    ps.destroyOnFinish = true;
    ps.Play();
    return &ps;
  };
  ParticleSystem* ps = burst(engine);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->particleCount(), 12u);

  engine.RunFrames(2, kFrame);
  glm::vec2 lo, hi;
  ASSERT_TRUE(ps->WorldBounds(lo, hi));
  EXPECT_LT(lo.x, 1.0f);
  EXPECT_GT(hi.y, 2.0f);
  // The same seed gives the same burst.
  Engine again;
  // Equality is exact here, so both engines must run the same number of frames of the same length
  // before the bounds are compared.
  ParticleSystem* twin = burst(again);
  again.RunFrames(2, kFrame);
  glm::vec2 lo2, hi2;
  ASSERT_TRUE(twin->WorldBounds(lo2, hi2));
  EXPECT_EQ(lo, lo2);
  EXPECT_EQ(hi, hi2);

  engine.RunFrames(2, kFrame);  // 0.5 s: every particle has lived its life
  // destroyOnFinish has removed the object along with its component, so ps must not be used from
  // here on; the check goes by name instead.
  EXPECT_EQ(engine.Find("Sparkles"), nullptr);

  // Play on awake bursts once, with the settings given after the component was added.
  auto& confetti = engine.CreateObject("Confetti").AddComponent<ParticleSystem>();
  confetti.count = 5;
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(confetti.particleCount(), 5u);
}

TEST_F(MediaTest, AudioSourcePlaysThroughTheBackend) {
  auto backend = std::make_unique<NullAudioBackend>();
  // Taken before the move, since the engine owns the backend afterwards.
  NullAudioBackend& audio = *backend;
  engine.SetAudioBackend(std::move(backend));
  GameObject& tap = engine.CreateObject("Tap");
  // Kept inactive while the clip and loop flag are set, so that play on awake finds them ready at
  // activation.
  tap.SetActive(false);
  auto& source = tap.AddComponent<AudioSource>();
  source.clip = std::make_shared<AudioClip>("pour", "pour.wav");
  source.loop = true;
  tap.SetActive(true);  // play on awake
  EXPECT_EQ(audio.played(), 1);
  source.Play();
  source.PlayOneShot(std::make_shared<AudioClip>("chime", "chime.wav"), 0.5f);
  // Awake, Play and PlayOneShot count one each, even though the loop was already playing.
  EXPECT_EQ(audio.played(), 3);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

// The window opens its sound device after the first frame: the loop the scene started plays on
// the new device, a stopped one does not, and the pause carries over.
TEST_F(MediaTest, ALaterBackendPlaysTheLoopsAlreadyAskedFor) {
  GameObject& music = engine.CreateObject("Music");
  auto& loop = music.AddComponent<AudioSource>();
  loop.clip = std::make_shared<AudioClip>("tune", "tune.ogg");
  loop.loop = true;
  loop.Play();
  GameObject& tap = engine.CreateObject("Tap");
  auto& stopped = tap.AddComponent<AudioSource>();
  stopped.clip = std::make_shared<AudioClip>("pour", "pour.wav");
  stopped.loop = true;
  stopped.Play();
  stopped.Stop();
  // Pausing before any backend is set makes the later one start from the engine's state rather
  // than from a pause call of its own.
  engine.SetPaused(true);
  auto backend = std::make_unique<testsupport::RecordingAudio>();
  testsupport::RecordingAudio& audio = *backend;
  engine.SetAudioBackend(std::move(backend));
  EXPECT_EQ(audio.played, std::vector<std::string>{"tune.ogg"});
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_FALSE(stopped.IsPlaying());
  EXPECT_TRUE(audio.suspended);
}

TEST_F(MediaTest, MissingSoundLogsOnceAndPlaysNothing) {
  auto backend = std::make_unique<NullAudioBackend>();
  NullAudioBackend& audio = *backend;
  engine.SetAudioBackend(std::move(backend));
  const Json scene = Json::parse(R"({"objects": [{"name": "Tap", "components": [
      {"type": "AudioSource", "clip": "no_such_sound"},
      {"type": "AudioSource", "clip": "no_such_sound"}]}]})");
  engine.LoadSceneJson(scene, "tap", "tap.json");
  int lines = 0;
  // Each comparison adds 0 or 1, giving the number of lines that name the clip.
  for (const auto& l : Log::Lines()) lines += l.text.find("no_such_sound") != std::string::npos;
  EXPECT_EQ(lines, 1);
  auto* source = engine.FindObjectOfType<AudioSource>();
  ASSERT_NE(source, nullptr);
  source->Play();
  source->PlayOneShot(source->clip);
  // Covers the scene's own start as well as the two calls above. A missing clip lets the load
  // succeed, whereas a transition without a condition makes it throw.
  EXPECT_EQ(audio.played(), 0);
}

}  // namespace
}  // namespace engine
