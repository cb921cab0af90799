#pragma once
// The default definitions: Debian's Italian thesaurus (package mythes-it,
// "th_it_IT_v2.dat") turned into definition records. Each headword is folded
// as the word archives fold words; each of its meanings becomes one line: the
// meaning's gloss, when the thesaurus gives one, and its synonyms.
#include <string>
#include <string_view>
#include <vector>

#include "definitions/definitions_database.h"

namespace px {

inline constexpr char kDefaultThesaurus[] = "/usr/share/mythes/th_it_IT_v2.dat";

// One meaning line of the thesaurus, "(pos. Gloss)|syn|syn...", as a
// definition of headword (folded): "Gloss: syn, syn" or "Syn, syn", at most
// maxSynonyms synonyms, none that folds to the headword itself; empty when
// nothing is left.
std::string MeaningToDefinition(std::string_view meaning, const std::string& headword,
                                int maxSynonyms = 6);

// The records of a thesaurus text: one per folded headword (headwords that
// fold to the same word share a record), lines tidied. Headwords that do not
// fold (an apostrophe, a blank) are left out.
std::vector<DefinitionRecord> ThesaurusRecords(std::string_view text);

}  // namespace px
