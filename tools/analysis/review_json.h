#pragma once

#include "review_view.h"

#include <nlohmann/json.hpp>

namespace brammelot::analysis {

// Keys stay in the order they were set, as docs/ARCHITECTURE.md lists them.
using Json = nlohmann::ordered_json;

// A line's jumps: [{"from": "D3", "to": "A3", "points": 7}, ...].
[[nodiscard]] Json lineJson(const solve::Line& line);

// The review in the one schema every front end reads: "moves" and "summary"
// with each figure as numbers (a range's low and high, the figure itself once
// proven, else null) and as the texts shown, and "columns" for the table.
[[nodiscard]] Json reviewJson(const GameReview& review, const ReviewView& view);

// What changed since the last update: {"rows": bool, "cells": [[row, column], ...],
// "marks": [row, ...], "summary": [key, ...]}.
[[nodiscard]] Json changesJson(const ReviewChanges& changes);

} // namespace brammelot::analysis
