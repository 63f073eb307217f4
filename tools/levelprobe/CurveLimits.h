#pragma once
// How often generated tries may win a level, from its place in the pack: the curve the level
// pack is built on. Only the place counts, so the limits move with a level when chapters are
// added, moved or reordered.

namespace levelprobe {

struct CurveLimits {
  int random = -1;      // random strokes, water levels: most % won, -1 for no limit
  int firstIdeas = -1;  // a person's first tries and the careless one, every level
};

// `place` counts from 1 in a pack of `count` levels.
inline CurveLimits CurveLimitsAt(int place, int count) {
  CurveLimits l;
  if (place < 1 || place > count) return l;
  const bool lastThird = place * 3 > count * 2;
  const bool middleThird = !lastThird && place * 3 > count;
  // First ideas may win the first third; from its second third on they rarely do, in its last
  // third hardly ever.
  if (lastThird) l.firstIdeas = 10;
  if (middleThird) l.firstIdeas = 25;
  // Random strokes may win now and then on the first twelfth (the level teaches the idea), soon
  // seldom, and hardly ever in the last third.
  if (lastThird)
    l.random = 3;
  else if (place * 8 > count)
    l.random = 10;
  else if (place * 12 <= count)
    l.random = 30;
  return l;
}

}  // namespace levelprobe
