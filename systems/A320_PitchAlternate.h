#pragma once
// Pitch alternate law of the narrow-body computer: the normal flight law run
// on its own state, without the flare.
#include "systems/A320_PitchNormal.h"

class A320_PitchAlternate : public A320_PitchNormal {};
