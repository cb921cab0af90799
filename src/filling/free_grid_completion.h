#pragma once
// Completion of a free-grid attempt: every slot that no placed candidate
// filled is made of archive words, if it can be, by turning up to three of
// its open ("+") cells black. Each segment of three cells or more that holds
// letters must agree with some archive word; a segment that agrees with
// exactly one is filled with it. A slot that no cut completes is a missing
// word.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "filling/free_grid_job.h"
#include "grid/grid_types.h"

namespace px {

// 1 where a placed candidate fills a slot: an across word starting at
// (row, col) marks [row][col - 1], a down word [row][col].
using PlacementMarks = std::array<std::array<Byte, kMatrixSide>, kMatrixSide>;

// The highest sort position of the base archives: a segment whose letters
// begin later cannot be searched.
constexpr int kMaxSearchPosition = 24;

struct CompletionPass {
  const std::string& Folder;  // base archives of the direction
  const PlacementMarks& Marks;
  std::vector<FreeGridAttempt::MissingSlot>* Missing = nullptr;
  // Called per slot visited; false ends the pass (a stop).
  std::function<bool()> Pump;
  const WordMatcher* Matcher = nullptr;  // null: the archive search
};

// Runs the pass of one direction ('O' or 'V') over grid; returns the
// number of slots left without a word.
int CompleteSlots(TMatr2020& grid, const TS& extent, char direction, const CompletionPass& pass);

// The cut search of one slot's cells ("+" open, letters): on success the
// cells get the cuts (127) and the word of the last segment checked; on
// failure they stay and lastSegment holds the segment that failed.
bool CompleteSlotCells(std::string& cells, const std::string& folder, std::string& lastSegment,
                       const WordMatcher* matcher = nullptr);

}  // namespace px
