#pragma once
// An animal's coat, painted from noise in the terms of its mesh's texture coordinates (along the
// spine, around the body). The texture description picks the coat and its two colours:
//   plain     base colour, lighter belly
//   stripes   tabby: accent stripes across the spine, a dark line down the back
//   spots     rosettes: accent rings round a warmer centre, small solid spots low down
//   noise     mottled fur with a saddle of the accent along the back (wolf, boar, ash)
//   checker   patches of the accent over the base
//   gradient  two-tone: the accent on the back and at the points (face, paws, tail tip)
// "scale" makes the pattern finer (6 is the default spacing) and "seed" moves it.
#include "platform/render/TextureCache.h"

namespace wc {

class Texture;

Pixels make_coat(const Texture& description, int size = 256);

}  // namespace wc
