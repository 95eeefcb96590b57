#pragma once

// The review as the coach reads it: the engine's own types.

#include "review.h"

namespace brammelot::coach {

using solve::GameReview;
using solve::Range;
using solve::ReviewedMove;
using solve::reviewGame;
using solve::ReviewProgress;

} // namespace brammelot::coach
