#pragma once
#include <box2d/box2d.h>

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

// One contact that began or ended, as Box2D reported it.
struct ContactRecord {
  bool begin = false;
  bool sensor = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Rigidbody2D* bodyA = nullptr;
  Rigidbody2D* bodyB = nullptr;
  // Begun collisions only.
  int pointCount = 0;
  b2Vec2 points[2];
  b2Vec2 normal{0, 0};            // from a to b
  b2Vec2 relativeVelocity{0, 0};  // b's velocity minus a's, at the first point
};

// Copies Box2D's begin and end reports into a queue. Its callbacks never touch the world: Box2D
// is mid-step (or mid-destroy) when it calls, and the physics world handles the queue afterwards.
//
// It also keeps Box2D's continuous collision to the pairs that need it. After the solver,
// Box2D sweeps every pair of a moving body with a static, kinematic or bullet body (a drawn
// line) for a hit inside the step. In a pile of water on a line that is most of the step, and
// where the pile presses deeper than Box2D's sweep margin it runs away (sub-step after sub-step,
// each scanning every contact). Left out of this step's sweep (disabled between the solver's
// report and the sweep, enabled again after the step): pairs the solver has just held touching,
// and pairs whose shapes moved less than a short sweep towards or past each other in the step,
// too little to pass through anything a drop or a line can meet.
//
// The sweep's work has a bound: each hit sweeps again every pair of the bodies it moves, so a
// body is given kHitsPerBody hits a step. Past them, and after any step a line moves fast, its
// pairs with drops are swept once each after the step instead (EndStep): a drop that went
// into the line past where the solver would push it back out on its own side is put back where
// it met the line. The only writes to bodies, after Box2D's step is over.
class ContactListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  // Before each step; shortSweep in Box2D's lengths. Moving bodies' poses must be in their
  // Rigidbody2D (stepStart_).
  void BeginStep(bool trim, float shortSweep) {
    trim_ = trim;
    solved_ = false;
    sweeping_ = false;
    keptOutTouched_ = false;
    inHit_ = false;
    hits_ = 0;
    shortSweepSquared_ = shortSweep * shortSweep;
    ++step_;
  }
  // After a step that moved the line (a bullet) fast: its drops are caught as after its hits
  // ran out (a drop held touching it may be pressed through). Before EndStep.
  void Watch(b2Body& line);
  // After each step: the pairs left out are whole again (a sleeping body's contacts are not
  // updated until it wakes, and the solver skips disabled ones).
  void EndStep() {
    if (!capped_.empty()) CatchPassedThrough();
    capped_.clear();
    for (b2Contact* c : skipped_) c->SetEnabled(true);
    skipped_.clear();
  }

  // Hits the sweep handled in the last step.
  int hits() const { return hits_; }
  // Drops put back where they met a line they passed into after its hits ran out, in all.
  long long caught() const { return caught_; }

  std::vector<ContactRecord> records;
  bool muted = false;  // while a component is torn down without events

 private:
  void Record(b2Contact* contact, bool begin);
  void Skip(b2Contact* contact);
  // Once the sweep starts: which of the pairs left out stay out through it.
  void KeepOutOfTheSweep();
  // Leaves a pair out for the rest of the sweep.
  bool KeepOut(b2Contact* contact);  // false: it was out already
  // After a hit on the body: its pairs kept out that the hit's update enabled are out again.
  void PutBackOut(b2Body& body);
  // Leaves the body's short-swept pairs out, once per step.
  void SkipShortSweeps(b2Body& body);
  // The square of the shortest move against each other that a pair of these shapes is swept for.
  float SweepFloorSquared(const b2Fixture& a, const b2Fixture& b) const;
  static constexpr float kRoundSweepShare = 0.4f;  // of both radii
  // A hit on this body: past kHitsPerBody in a step, its round pairs with moving bodies leave
  // the sweep (Cap), and CatchPassedThrough takes their place after it.
  void CountHit(b2Body& body);
  bool IsCapped(b2Body& body) const;
  // Leaves a line's pair with a drop to the catch; all: also if out of the sweep already.
  void Cap(b2Contact* contact, bool all);
  void CatchPassedThrough();
  static constexpr float kBackShare = 0.5f;  // of a caught drop's push out of the line
  static constexpr int kHitsPerBody = 4;
  // How far the point of the body now at p moved in this step.
  static b2Vec2 Moved(b2Body& body, const b2Vec2& p);
  // The body's pose at the step's start.
  static b2Transform StartOf(const Rigidbody2D& rb);

  bool trim_ = false;
  bool solved_ = false;          // the solver has begun reporting
  bool sweeping_ = false;        // past it: the sweep is running (its own reports change nothing)
  bool keptOutTouched_ = false;  // a hit of the sweep has updated contacts since keptOut_
                                 // were last put out again
  bool inHit_ = false;           // a hit's pairs are being gathered
  bool hitOnFixed_ = false;      // that hit is on a static or kinematic body
  float shortSweepSquared_ = 0;
  int hits_ = 0;
  long long caught_ = 0;
  std::vector<b2Contact*> capped_;  // pairs of bodies past their hits, left to the catch
  std::vector<b2Contact*> skipped_;
  std::vector<b2Contact*> keptOut_;  // those of skipped_ kept out for the whole sweep, sorted
  uint64_t step_ = 0;
};

}  // namespace engine
