/*
 * Tests the lookup of a laid grid's definitions, the writing of the definitions file, and the
 * turning of thesaurus entries into definition records. The lookup numbers each complete word,
 * visits each word through a callback and counts the words with and without a definition. Its list
 * is then written twice through the fixture's Write, which checks that both copies match. A last
 * test, without the fixture, converts thesaurus meanings and records.
 */
#include "definitions/default_definitions.h"
#include "definitions/grid_definitions.h"
#include "definitions_fixture.h"
#include "grid/grid_state.h"
#include "grid/slot_fixture.h"
#include "platform/cp1252.h"

using namespace px;
using pxtest::DefinitionsTest;

namespace {

// The missing-definition text followed by 22 spaces, as it stands in a written line.
std::string Missing() { return std::string(kMissingDefinition) + std::string(22, ' '); }

// Every line, the last one too, ends in CRLF, so an empty vector gives an empty string.
std::string FileOf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace

class GridDefinitionsTest : public DefinitionsTest {
 protected:
  void SetUp() override {
    DefinitionsTest::SetUp();
    ResetGridState();
    MakeDirs(tmp.path + "DD/");
  }
  // Writes the list to FDefSche.TXT and to a copy under DD/, which SetUp creates. It checks that
  // both files hold the same bytes and returns the first one.
  std::string Write(const GridDefinitionList& list) {
    std::string error;
    EXPECT_TRUE(WriteGridDefinitionsFile(list, tmp.file("FDefSche.TXT"), tmp.file("DD/FDefSche.Txt"), &error))
        << error;
    EXPECT_EQ(pxtest::ReadFile(tmp.file("DD/FDefSche.Txt")), pxtest::ReadFile(tmp.file("FDefSche.TXT")));
    return pxtest::ReadFile(tmp.file("FDefSche.TXT"));
  }
};

TEST_F(GridDefinitionsTest, LookupNumbersTheCompleteWordsAndTakesSingleDefinitions) {
  pxtest::Lay({"CASA", "A#RE", "NO#+", "ERA+"});
  Add("CASA", "Dimora");
  Add("RE", "Sovrano\r\nNota musicale");
  Add("CANE", "Animale che abbaia, fedele amico dell'uomo da secoli");
  // Records with no definition in them: emptied, or a new record's
  // placeholder left as it was made. Their words are missing ones.
  Add("OR", "");
  Add("SR", kDefinitionPlaceholder);
  std::vector<std::pair<int, int>> visited;
  GridLookupJob job{&db, [&](int r, int c) { visited.push_back({r, c}); }};
  GridLookupResult res = LookUpGridDefinitions(job);

  EXPECT_EQ(res.found, 3);
  EXPECT_EQ(res.notFound, 3);
  EXPECT_FALSE(res.readError);
  std::vector<std::string> words;
  for (const auto& w : res.words) words.push_back(w.word);
  // Found words keep their upper case, while missing ones come back in lower case.
  EXPECT_EQ(words, (std::vector<std::string>{"CASA", "RE", "no", "CANE", "sr", "or"}));
  EXPECT_EQ(visited.size(), 8u);  // incomplete words are visited, then left out

  EXPECT_EQ(Write(res.list), FileOf({"ORIZZONTALI:" + std::string(23, ' '), "01. Dimora",
                                     "04. " + Missing(), "05. " + Missing(),
                                     "VERTICALI:" + std::string(25, ' '),
                                     "01. Animale che abbaia, fedele amico dell'uomo da secoli",
                                     "02. " + Missing(), "06. " + Missing()}));
  // Text puts the word, padded to 35 characters ("RE" plus 33 spaces), before the line as the file
  // shows it.
  EXPECT_EQ(GridDefinitionList::Text(res.list.Lines()[2]),
            "RE" + std::string(33, ' ') + " 04. " + Missing());
}

TEST_F(GridDefinitionsTest, AGridWithoutCompleteWordsGivesTheHeadersOnly) {
  pxtest::Lay({"++", "+A"});
  GridLookupResult res = LookUpGridDefinitions({&db, {}});
  EXPECT_EQ(Write(res.list), FileOf({"ORIZZONTALI:" + std::string(23, ' '),
                                     "VERTICALI:" + std::string(25, ' ')}));
  EXPECT_EQ(res.found + res.notFound, 0);
}

TEST_F(GridDefinitionsTest, AChosenDefinitionGoesToEveryLineOfTheWord) {
  GridDefinitionList list;
  list.AddHeader(true);
  list.AddWord(true, "RE", 7);
  list.AddWord(true, "REA", 8);
  list.AddHeader(false);
  list.AddWord(false, "RE", 107);
  // Returns the number of lines that got the definition: both RE lines, not REA.
  EXPECT_EQ(list.SetDefinition("RE", "Sovrano più così"), 2);
  std::string file = Write(list);
  // The file is in CP1252, so it is converted before the comparison that involves "più".
  EXPECT_EQ(Cp1252ToUtf8(file), FileOf({"ORIZZONTALI:" + std::string(23, ' '), "07. Sovrano più così",
                                        "08. " + Missing(), "VERTICALI:" + std::string(25, ' '),
                                        "107. Sovrano più così"}));
  std::string error;
  // If the second path cannot be written, the whole write fails and fills the error.
  EXPECT_FALSE(WriteGridDefinitionsFile(list, tmp.file("FDefSche.TXT"), "/proc/no/such/folder/FDefSche.Txt", &error));
  EXPECT_FALSE(error.empty());
}

TEST(DefaultDefinitionsTest, ThesaurusMeaningsBecomeDefinitionLines) {
  EXPECT_EQ(MeaningToDefinition("(s.m. Svista)|cantonata|errore|sbaglio|svista", "ABBAGLIO"),
            "Svista: cantonata, errore, sbaglio, svista");
  // The synonym equal to the word itself (ABBAIARE) is dropped. With no gloss there is no colon,
  // and the first letter is raised.
  EXPECT_EQ(MeaningToDefinition("(v.)|latrare|abbaiare|ululare", "ABBAIARE"), "Latrare, ululare");
  // The third argument keeps only the first three synonyms.
  EXPECT_EQ(MeaningToDefinition("(agg.)|a|b|c|d|e|f|g|h", "X", 3), "A, b, c");
  EXPECT_EQ(MeaningToDefinition("(s.f. Solo glossa)", "X"), "Solo glossa");
  // A meaning whose only synonym is the word itself gives no definition.
  EXPECT_EQ(MeaningToDefinition("(v.)|abbaiare", "ABBAIARE"), "");

  const std::string text =
      "UTF-8\n"
      "però|1\n(cong.)|ma|tuttavia\n"
      "pero|1\n(s.m.)|albero\n"
      "l'altro|1\n(pron.)|altri\n"
      "città|2\n(s.f.)|metropoli|urbe\n(s.f.)|metropoli|urbe\n";
  // Accents are folded into upper-case words and "l'altro" gives no record. The two identical
  // meanings of città appear once, and pero and però merge into one record with CRLF between their
  // definitions.
  auto records = ThesaurusRecords(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Parola, "CITTA");
  EXPECT_EQ(records[0].DefPar, "Metropoli, urbe");
  EXPECT_EQ(records[1].Parola, "PERO");
  EXPECT_EQ(records[1].DefPar, "Albero\r\nMa, tuttavia");
}
