#pragma once
// The search for n definitions: up to ten chosen slots are filled one after
// another with words found by the best-word search; when a slot has no
// candidate left, the last words are taken back and the next candidates of
// the earlier slots are tried. Backtracking searches no slot again: it takes
// the slot's next remaining candidate; going forward, every later slot is
// searched anew on the changed grid.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive_query/best_word_search.h"

namespace px {

inline constexpr int kMaxNDefinitionSlots = 10;

struct NDefinitionJob {
  // "O31", "V07": direction and definition number (NumberedCells). Labels
  // after the tenth are not filled.
  std::vector<std::string> Labels;
  // Check level and save flag of the searches; the rest is set per slot.
  BestWordSettings Settings;
  BestWordFolders Folders;
  Byte* State = nullptr;
  const std::array<std::array<std::array<char, 27>, 36>, 36>* InsertedLetters = nullptr;
  std::function<bool(const BestWordSlot&)> CandidateCheck;
  // "Parole casuali": pick a random candidate, from a generator seeded here.
  bool RandomPick = false;
  uint32_t Seed = 1;

  // Writes a word (internal code) into the slot with one undo entry; the
  // default writes it into the grid model when it agrees with its letters.
  std::function<void(const BestWordSlot&, const std::string&)> Place;
  // Takes back the last word placed.
  std::function<void()> Undo;
  // The candidates found for the slot at depth (display letters), each search.
  std::function<void(int depth, const std::vector<std::string>&)> Candidates;
  // A candidate was asked for at depth: the candidates left, the count asked.
  std::function<void(int depth, const std::string& word, int remaining, int taken)> Taken;
  // The deepest slot reached so far (1-based) and the number of slots.
  std::function<void(int reached, int slotCount)> Reached;
  // Before every search, the slot to be searched.
  std::function<void(const BestWordSlot&)> Starting;
  // The result of every search (the result window shows the last one).
  std::function<void(const BestWordResult&)> Searched;
  // Passed to each search.
  std::function<void(const BestWordStats&)> Progress;
};

struct NDefinitionResult {
  bool Filled = false;      // every chosen slot holds a word
  bool NoSolution = false;  // "Nessuna soluzione per questo schema!"
  int Taken = 0;            // NDefTaken
  int MaxDepth = 0;         // NDefMaxDepth
  BestWordError Error;
  // The slots of the labels, in order (Length 0 for a label that names none).
  std::vector<BestWordSlot> Slots;
};

// The slot a label names, from the grid's numbering (NumberGridDefinitions);
// Length 0 when the label names none.
BestWordSlot SlotOfLabel(const std::string& label);

NDefinitionResult FillGridForNDefinitions(const NDefinitionJob& job);

}  // namespace px
