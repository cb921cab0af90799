#include <gtest/gtest.h>

#include "definitions/italian_syllables.h"

using namespace px;

TEST(ItalianSyllablesTest, DividesAsItalianDoes) {
  const std::pair<const char*, const char*> cases[] = {
      // short words, and the last syllable keeps two letters
      {"IL", "IL"}, {"E", "E"}, {"CARO", "CA_RO"}, {"IDEA", "I_DEA"},
      // double consonants, CQ
      {"TUTTO", "TUT_TO"}, {"ASSE", "AS_SE"}, {"ACQUA", "AC_QUA"}, {"BOCCHE", "BOC_CHE"},
      // groups that cannot begin a word are divided
      {"RITMO", "RIT_MO"}, {"TECNICA", "TEC_NI_CA"}, {"DOGMA", "DOG_MA"}, {"ATLANTE", "AT_LAN_TE"},
      {"ABDICARE", "AB_DI_CA_RE"}, {"CAPSULA", "CAP_SU_LA"}, {"ARMA", "AR_MA"},
      {"AMNESIA", "AM_NE_SIA"}, {"INTERNO", "IN_TER_NO"},
      // groups that can begin a word go with the next vowel
      {"ATRIO", "A_TRIO"}, {"ALTRO", "AL_TRO"}, {"SUBLIME", "SU_BLI_ME"}, {"ANCHE", "AN_CHE"},
      {"BAGNO", "BA_GNO"}, {"LAGHI", "LA_GHI"},
      // S + consonant, SC
      {"PASTA", "PA_STA"}, {"ASTRO", "A_STRO"}, {"PESCE", "PE_SCE"}, {"ORSO", "OR_SO"},
      {"PERSPICACE", "PER_SPI_CA_CE"}, {"CASA", "CA_SA"},
      // neighbouring vowels stay together, diphthongs and hiatus alike, save
      // an I between vowels, which opens the next syllable
      {"AIUOLA", "A_IUO_LA"}, {"NOIA", "NO_IA"}, {"PISTOIA", "PI_STO_IA"}, {"MAIALE", "MA_IA_LE"}, {"PAURA", "PAU_RA"}, {"POETA", "POE_TA"}, {"FIUME", "FIU_ME"},
      // no syllable without a vowel
      {"PSICOLOGO", "PSI_CO_LO_GO"}, {"SCRIVERE", "SCRI_VE_RE"}, {"SPORT", "SPORT"},
      {"MNEMONICO", "MNE_MO_NI_CO"}, {"FILM", "FILM"},
      // lower case and folded or kept accents; foreign letters never break
      {"perche", "per_che"}, {"Città", "Cit_tà"}, {"PERCHÉ", "PER_CHÉ"}, {"TAXI", "TAXI"},
      // only the first 20 characters are divided and returned
      {"PRECIPITEVOLISSIMEVOLMENTE", "PRE_CI_PI_TE_VO_LIS_SI_ME_VO"},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(HyphenateItalianWord(word), expected) << word;
}
