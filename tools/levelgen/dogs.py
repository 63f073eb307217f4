"""The first dog levels, early in the pack: a dog, a bowl, a mat, two dogs and a black line, one
new thing a level. gen.py writes them; content/data/DogsData.json holds each level's dog count.
"""
from levelgen import NOBODY, DogLevel


# The chapter these levels make, as the level grid names it.
CHAPTER = "Hungry dogs"


# ==================================================================== the levels
def levels():
    out = []

    L = DogLevel("a hungry dog below: drop a line through the gap", 1)
    L.block(-2.3, -2.6, 6.2, 0.8)               # the left shelf
    L.block(3.85, -2.6, 3.1, 0.8)               # the right shelf; the gap is over the dog
    L.plank(1.5, -7.0, 3.4)                     # the dog's floor
    L.dog(1.5, -6.05)
    L.dzone("plain", 0, 1.5, 9.6, 5.4)
    L.hint([(1.5, 0.4), (1.5, -0.6)])
    L.draw([(1.5, 0.4), (1.5, -0.6)])
    L.careless([(-1.0, -0.4), (3.5, -0.4)])    # a long flat line rests across the gap
    out.append(L)

    L = DogLevel("the bowl: a line that lies in it for a second feeds the dog", 1)
    L.block(2.2, -3.4, 5.2, 0.8)                # the shelf
    L.bowl(1.6, -2.7)
    L.dog(3.65, -2.35, tag=NOBODY)              # only the bowl pleases this one
    L.dzone("plain", 0, 2.0, 9.6, 5.0)
    L.hint([(1.15, 0.2), (2.05, 0.2)])
    L.draw([(1.15, 0.2), (2.05, 0.2)])
    L.careless([(0.3, 0.2), (2.9, 0.2)])       # too long: it lies across the rim
    out.append(L)

    L = DogLevel("the mat is under the table: slide the food onto it and let it lie", 1)
    L.block(0.8, -4.0, 8.4, 0.6)                # the floor
    L.mat(0.6, -3.43)
    L.block(3.35, -3.02, 0.4, 1.3, cell=0.4)    # the table's back: it stops the food
    L.plank(1.5, -2.1, 3.2)                     # the table top over the mat
    L.block(-2.4, -2.2, 4.4, 0.5, rot=-34)      # the slide down to the floor
    L.dog(4.65, -2.75, tag=NOBODY)              # only the mat pleases this one
    L.dzone("plain", -1.0, 1.6, 7.6, 2.8)
    L.hint([(-3.2, 0.6), (-2.4, 0.6)])
    L.draw([(-3.2, 0.6), (-2.4, 0.6)])
    L.careless([(0.5, 0.6), (1.3, 0.6)])       # dropped over the mat, it lies on the table
    out.append(L)

    L = DogLevel("two dogs behind a wall: one line each", 2)
    L.block(0, -4.0, 0.8, 6.0, cell=0.8)        # the wall between them
    L.plank(-2.3, -7.1, 2.6)
    L.plank(2.3, -7.1, 2.6)
    L.dog(-2.3, -6.15)
    L.dog(2.3, -6.15)
    L.dzone("plain", 0, 2.6, 9.6, 4.6)
    L.hint([(-2.3, 1.6), (-2.3, 0.8)])
    L.hint([(2.3, 1.6), (2.3, 0.8)])
    L.draw([(-2.3, 1.6), (-2.3, 0.8)])
    L.draw([(2.3, 1.6), (2.3, 0.8)])
    L.careless([(-3.4, 0.8), (3.4, 0.8)])      # one long line balances on the wall
    out.append(L)

    L = DogLevel("a black line stays put: freeze a ramp for the food", 1)
    L.block(1.6, -5.6, 2.4, 0.8)
    L.dog(1.6, -4.75)
    L.dzone("plain", -3.3, 4.3, 3.4, 2.2)
    L.dzone("black", -1.4, -0.2, 7.4, 4.6)
    L.hint([(-4.6, 2.0), (-1.0, -2.3)])
    L.hint([(-4.1, 3.8), (-3.3, 3.8)])
    L.draw([(-4.6, 2.0), (-1.0, -2.3)])
    L.draw([(-4.1, 3.8), (-3.3, 3.8)])
    L.careless([(-4.1, 3.8), (-3.3, 3.8)])     # the food alone falls into the pit
    out.append(L)

    return out
