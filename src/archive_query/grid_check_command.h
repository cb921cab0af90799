#pragma once
// The part of the grid editor's "Controlla schema" that needs the word
// archives: every word of the grid looked up in the archives and, when all
// were found, every word checked against the words that cross it. The editor
// runs it after its duplicate check.

namespace px {

// The step itself: returns whether every word was found while the word
// check is still active (the editor's check of incompatible words follows).
bool CheckGridAgainstArchives();

}  // namespace px
