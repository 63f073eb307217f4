"""A dog level: lines must reach the dogs (dog heads, bowls and feeding mats); its HUD hands
lines the food tag and colour, and it counts the dogs it needs."""
from levelgen.level import Level, Stroke, include

FOOD = "Food"          # the tag of lines drawn on a plain zone in a dog level, and of the dogs
NOBODY = "Resting"     # a dog that only a bowl can please: no line carries this tag


class DogLevel(Level):
    def __init__(self, title, needed):
        super().__init__(title)
        self.needed = needed

    # ---------------------------------------------------------------- dogs and bowls
    def dog(self, x, y, tag=FOOD):
        """A dog's head: a solid muzzle lines bump against, in a slightly larger trigger."""
        d = include("Dog", x, y, tag=tag)
        self.parts.append(d)
        return d

    def bowl(self, x, y, tag=FOOD):
        """A target area: a line that lies in the bowl for a second counts."""
        b = include("Bowl", x, y, tag=tag)
        self.parts.append(b)
        return b

    def mat(self, x, y, tag=FOOD):
        """A target area on the floor: a feeding mat the line must lie on for a second."""
        m = include("FeedingMat", x, y, tag=tag)
        self.parts.append(m)
        return m

    # ---------------------------------------------------------------- solution
    def draw(self, points, frame=None):
        self.strokes.append(Stroke(points, frame))

    def careless(self, points, frame=None):
        self.careless_strokes.append(Stroke(points, frame))

    def wasteful(self, points, frame=None):
        self.wasteful_strokes.append(Stroke(points, frame))

    def scribbled(self):
        """A first idea that works but is gone over: each line drawn there, back and there again.
        A timed line starts earlier by the extra frames, so it lets go when the solution's does."""
        out = []
        for stroke in self.strokes:
            pts = stroke.points
            there_and_back = pts + pts[-2::-1] + pts[1:]
            frame = stroke.frame
            if frame is not None:
                extra = sum(((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
                            for (ax, ay), (bx, by) in zip(pts, pts[1:])) * 2
                frame = max(self.start_frame, frame - int(extra / self.step + 0.5))
            out.append(Stroke(there_and_back, frame))
        return out

    def scene(self):
        s = super().scene()
        hud = s["objects"][-1]
        hud["overrides"]["GameManager"]["GameManager"].update({
            "LineChildsTag": FOOD,
            # Food lines are blue like their zones (the line material is tinted with it too).
            "lineColor": [0.43, 0.71, 0.87, 1.0],
            "DogsData": "DogsData"})
        # The success sound: the first level's player serves the whole run.
        s["objects"].insert(2, include("StarCollectSound"))
        return s
