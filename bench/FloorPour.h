/*
 * Simulates the drops of a Box2D world a second time, on its own copy of them. Follow reads the
 * world: it takes over new drops, forgets those that are gone, and rebuilds the fixed boxes. Step
 * then moves the copy without touching the world: gravity, contact search, velocity passes,
 * movement, position passes. Follow has to run first, since it brings the drops, boxes and
 * gravity. Contacts refer to drops and boxes by index, so neither list may change between the
 * search and the last pass of a step.
 */
#pragma once
// The floor a water step is held against: the least a pour of the same drops can cost. A
// hand-written solver of circles against the level's fixed shapes (taken as boxes), with a
// uniform grid for pairs, the same 8 velocity and 3 position passes as Box2D's defaults, and
// nothing else: no islands, no sleeping, no continuous collision, no contact caching.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

class FloorPour {
 public:
  // Takes new drops (moving bodies of one circle) from a world in game units; every other
  // shape becomes a fixed box where it is now.
  void Follow(const b2World& world) {
    // Boxes are built anew on each call, so a shape that moves in the world is followed, but the
    // solver sees it as standing still during a step.
    boxes_.clear();
    std::map<const b2Body*, int> keep;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      const b2Fixture* f = b->GetFixtureList();
      // A moving body with two fixtures, or with one that is not a circle, fails this test and is
      // treated as boxes.
      const bool drop = b->GetType() == b2_dynamicBody && f && !f->GetNext() &&
                        f->GetShape()->GetType() == b2Shape::e_circle && !f->IsSensor();
      if (drop) {
        auto it = index_.find(b);
        if (it == index_.end()) {
          Drop d;
          d.p = b->GetPosition();
          d.v = b->GetLinearVelocity();
          d.r = f->GetShape()->m_radius;
          d.invMass = b->GetMass() > 0 ? 1.0f / b->GetMass() : 0.0f;
          d.gravity = b->GetGravityScale();
          d.friction = f->GetFriction();
          keep[b] = static_cast<int>(drops_.size());
          drops_.push_back(d);
        } else {
          // A known drop keeps the position and speed computed here; those in the world are not
          // read again, so the two pours may drift apart.
          keep[b] = it->second;
        }
        continue;
      }
      for (; f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        // A chain has one child per edge, and each gets its own box. A turned shape gets the
        // upright box around it, which is larger than the shape.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
          b2AABB box;
          f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
          boxes_.push_back({box, f->GetFriction()});
        }
      }
    }
    // Drops gone from the world leave the pour too.
    std::vector<Drop> kept;
    std::map<const b2Body*, int> index;
    // The map is ordered by body address, so surviving drops may change their index here. That is
    // why drops_ and index_ are rebuilt and replaced together.
    for (const auto& [body, i] : keep) {
      index[body] = static_cast<int>(kept.size());
      kept.push_back(drops_[static_cast<size_t>(i)]);
    }
    drops_ = std::move(kept);
    index_ = std::move(index);
    gravity_ = world.GetGravity();
  }

  void Step(float dt) {
    const size_t n = drops_.size();
    if (n == 0) return;
    // Speeds change before positions, so the contact passes can stop a drop before gravity has
    // moved it into its support.
    for (Drop& d : drops_) d.v += dt * d.gravity * gravity_;
    FindContacts();
    for (int pass = 0; pass < 8; ++pass)
      for (Contact& c : contacts_) SolveVelocity(c);
    for (Drop& d : drops_) d.p += dt * d.v;
    for (int pass = 0; pass < 3; ++pass)
      for (Contact& c : contacts_) SolvePosition(c);
  }

  size_t contacts() const { return contacts_.size(); }
  size_t drops() const { return drops_.size(); }

 private:
  struct Drop {
    b2Vec2 p, v;
    float r = 0, invMass = 0, gravity = 1, friction = 0;
  };
  struct Box {
    b2AABB box;
    float friction;
  };
  // a is always a drop. Box 0 is stored as b = -1 and box 2 as -3, and -b - 1 gives the box index
  // back. The impulses are running totals over the passes of one step and start from zero in the
  // next.
  struct Contact {
    int a, b;       // b < 0: box -b - 1
    b2Vec2 normal;  // from a to b
    float normalMass, tangentMass, friction;
    float normalImpulse = 0, tangentImpulse = 0;
  };

  b2Vec2 Closest(const b2AABB& box, const b2Vec2& p) const {
    return {std::clamp(p.x, box.lowerBound.x, box.upperBound.x),
            std::clamp(p.y, box.lowerBound.y, box.upperBound.y)};
  }

  void FindContacts() {
    contacts_.clear();
    float rmax = 0;
    b2Vec2 lo = drops_[0].p, hi = drops_[0].p;
    for (const Drop& d : drops_) {
      rmax = std::max(rmax, d.r);
      lo = b2Min(lo, d.p);
      hi = b2Max(hi, d.p);
    }
    // Two drops that touch are at most two of the largest radii apart, so they lie in the same or
    // neighbouring cells and a 3 by 3 search finds each pair.
    const float cell = 2.0f * rmax;
    const int w = std::max(1, static_cast<int>((hi.x - lo.x) / cell) + 1);
    const int h = std::max(1, static_cast<int>((hi.y - lo.y) / cell) + 1);
    // Leaves the contact list empty, so the drops fall freely for this step. The product is taken
    // in double because it could overflow an int.
    if (static_cast<double>(w) * h > 4e6) return;  // drops flung far apart: no floor to speak of
    start_.assign(static_cast<size_t>(w) * h + 1, 0);
    cellOf_.resize(drops_.size());
    for (size_t i = 0; i < drops_.size(); ++i) {
      const int cx = static_cast<int>((drops_[i].p.x - lo.x) / cell);
      const int cy = static_cast<int>((drops_[i].p.y - lo.y) / cell);
      cellOf_[i] = cy * w + cx;
      ++start_[static_cast<size_t>(cellOf_[i]) + 1];
    }
    // Turns counts into offsets. Three drops in cells 0, 2, 0 of a three-cell grid give start_ 0,
    // 2, 2, 3 and order_ 0, 2, 1: cell c owns the entries from start_[c] up to start_[c + 1].
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    order_.resize(drops_.size());
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < drops_.size(); ++i)
      order_[static_cast<size_t>(fill_[static_cast<size_t>(cellOf_[i])]++)] = static_cast<int>(i);
    for (size_t i = 0; i < drops_.size(); ++i) {
      const Drop& a = drops_[i];
      const int cx = cellOf_[i] % w, cy = cellOf_[i] / w;
      for (int y = std::max(0, cy - 1); y <= std::min(h - 1, cy + 1); ++y)
        for (int x = std::max(0, cx - 1); x <= std::min(w - 1, cx + 1); ++x) {
          const size_t c = static_cast<size_t>(y * w + x);
          for (int k = start_[c]; k < start_[c + 1]; ++k) {
            const int j = order_[static_cast<size_t>(k)];
            // Skips the drop itself and keeps each pair from being added twice, once from either
            // side.
            if (j <= static_cast<int>(i)) continue;
            const Drop& b = drops_[static_cast<size_t>(j)];
            const b2Vec2 d = b.p - a.p;
            const float reach = a.r + b.r;
            if (d.LengthSquared() >= reach * reach) continue;
            const float len = d.Length();
            Add(static_cast<int>(i), j, len > 1e-6f ? (1.0f / len) * d : b2Vec2(0, 1),
                a.invMass + b.invMass, std::sqrt(a.friction * b.friction));
          }
        }
    }
    // Each box meets only the drops in the cells it covers.
    for (size_t k = 0; k < boxes_.size(); ++k) {
      const b2AABB& box = boxes_[k].box;
      const int x0 = std::max(0, static_cast<int>((box.lowerBound.x - rmax - lo.x) / cell));
      const int y0 = std::max(0, static_cast<int>((box.lowerBound.y - rmax - lo.y) / cell));
      const int x1 = std::min(w - 1, static_cast<int>((box.upperBound.x + rmax - lo.x) / cell));
      const int y1 = std::min(h - 1, static_cast<int>((box.upperBound.y + rmax - lo.y) / cell));
      // The casts and the clamp to 0 would put a box left of or below the grid into its first
      // cells. One beyond the far side needs no such test: its range is empty or its drops fail
      // the distance check.
      if (box.upperBound.x + rmax < lo.x || box.upperBound.y + rmax < lo.y) continue;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const size_t c = static_cast<size_t>(y * w + x);
          for (int m = start_[c]; m < start_[c + 1]; ++m) {
            const int i = order_[static_cast<size_t>(m)];
            const Drop& a = drops_[static_cast<size_t>(i)];
            const b2Vec2 d = Closest(box, a.p) - a.p;
            if (d.LengthSquared() >= a.r * a.r) continue;
            const float len = d.Length();
            // A drop whose centre is inside the box has itself as closest point and so no
            // direction. The normal then points down, from drop to box, which pushes the drop up.
            Add(i, -static_cast<int>(k) - 1, len > 1e-6f ? (1.0f / len) * d : b2Vec2(0, -1),
                a.invMass, std::sqrt(a.friction * boxes_[k].friction));
          }
        }
    }
  }

  void Add(int a, int b, b2Vec2 normal, float invMass, float friction) {
    if (invMass <= 0) return;
    Contact c;
    c.a = a;
    c.b = b;
    c.normal = normal;
    // One mass serves both directions because drops here have no spin: an impulse along the
    // surface meets the same resistance as one along the normal.
    c.normalMass = c.tangentMass = 1.0f / invMass;
    c.friction = friction;
    contacts_.push_back(c);
  }

  void Apply(const Contact& c, const b2Vec2& impulse) {
    Drop& a = drops_[static_cast<size_t>(c.a)];
    a.v -= a.invMass * impulse;
    if (c.b >= 0) {
      Drop& b = drops_[static_cast<size_t>(c.b)];
      b.v += b.invMass * impulse;
    }
  }

  void SolveVelocity(Contact& c) {
    const Drop& a = drops_[static_cast<size_t>(c.a)];
    const b2Vec2 vb = c.b >= 0 ? drops_[static_cast<size_t>(c.b)].v : b2Vec2(0, 0);
    const b2Vec2 dv = vb - a.v;
    const b2Vec2 t(-c.normal.y, c.normal.x);
    // Friction first, within the normal impulse so far, as Box2D does.
    const float maxFriction = c.friction * c.normalImpulse;
    const float oldT = c.tangentImpulse;
    c.tangentImpulse = b2Clamp(oldT - c.tangentMass * b2Dot(dv, t), -maxFriction, maxFriction);
    Apply(c, (c.tangentImpulse - oldT) * t);
    const b2Vec2 dv2 = (c.b >= 0 ? drops_[static_cast<size_t>(c.b)].v : b2Vec2(0, 0)) -
                       drops_[static_cast<size_t>(c.a)].v;
    const float oldN = c.normalImpulse;
    // The total is clamped, not the change, so a later pass can take back what an earlier one gave
    // too much. With a total of 2, a mass of 1 and the pair parting at 3, the total becomes 0 and
    // -2 is applied.
    c.normalImpulse = std::max(oldN - c.normalMass * b2Dot(dv2, c.normal), 0.0f);
    Apply(c, (c.normalImpulse - oldN) * c.normal);
  }

  // Measures the gap again from the current positions, as earlier contacts in the same pass may
  // have moved either drop. Speeds are left alone, so the push adds no motion to the next step.
  void SolvePosition(const Contact& c) {
    Drop& a = drops_[static_cast<size_t>(c.a)];
    float separation;
    b2Vec2 normal;
    if (c.b >= 0) {
      const Drop& b = drops_[static_cast<size_t>(c.b)];
      const b2Vec2 d = b.p - a.p;
      const float len = d.Length();
      normal = len > 1e-6f ? (1.0f / len) * d : c.normal;
      separation = len - a.r - b.r;
    } else {
      const b2Vec2 d = Closest(boxes_[static_cast<size_t>(-c.b - 1)].box, a.p) - a.p;
      const float len = d.Length();
      normal = len > 1e-6f ? (1.0f / len) * d : c.normal;
      separation = len - a.r;
    }
    // Each pass removes a fifth of the overlap beyond the slop. With a slop of 0.005 and an
    // overlap of 0.025 the correction is -0.004, and two drops of equal mass move 0.002 each. A
    // gap, or an overlap within the slop, gives 0.
    const float correction =
        b2Clamp(0.2f * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);
    const b2Vec2 push = (-correction * c.normalMass) * normal;
    a.p -= a.invMass * push;
    if (c.b >= 0) {
      Drop& b = drops_[static_cast<size_t>(c.b)];
      b.p += b.invMass * push;
    }
  }

  std::vector<Drop> drops_;
  std::map<const b2Body*, int> index_;
  std::vector<Box> boxes_;
  std::vector<Contact> contacts_;
  std::vector<int> start_, fill_, cellOf_, order_;
  b2Vec2 gravity_{0, -9.81f};
};
