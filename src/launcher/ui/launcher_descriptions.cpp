/*
 * Holds the Italian lines of the launcher's description tabs, one vector per tab. MakeMemoTab
 * joins each vector with line breaks into a memo that does not wrap, so each entry shows as
 * exactly one line. Entry 9 of the first vector sets the minimum width of the tab control, so
 * changing or moving that line changes the window's width.
 */
#include "launcher/ui/launcher_descriptions.h"

namespace px {

// Describes the three processing modes of Parolix 1 and the file each one stores its solved grids
// in. Index 9 is the line the window measures.
const std::vector<const char*> kDescriptionParolix1 = {
    "Parolix® 1 > Elabora Schema Fisso: ",
    "  Partendo dalla piazza creata con Parolix® 4 ",
    "inserisce nella stessa tutte le parole (intere e troncate",
    "orizzontali e verticali che si incrociano.",
    "    Tutti gli schemi risolti vengono memorizzati nel file ",
    "PxGrSchI.pxs.",
    "",
    "Parolix® 1 > Elabora Schema Libero:",
    "    Partendo dalle parole troncate della piazza, cerca ",
    "tutte le relative parole intere orizzontali e verticali che ",
    "si incrociano e li inserisce nello schema insieme alle ",
    "caselle nere.",
    "    Tutti gli schemi risolti vengono memorizzati nel file ",
    "PxGrSchO.pxs.",
    "",
    "Parolix® 1 > Cerca Parole per n Definizioni:",
    "    Permette di chiudere il cruciverba, contenente solo ",
    "le parole della piazza trovate precedentemente, ",
    "inserendo nello schema tutte le parole orizzontali e ",
    "verticali che si incrociano.",
    "    Crea l'intero cruciverba inserendo nello schema ",
    "tutte le parole orizzontali e verticali che si incrociano.",
};

// Describes what Parolix 2 does: the word and definition archives, the index, printing and
// solving.
const std::vector<const char*> kDescriptionParolix2 = {
    "  Inserisce, cancella e cerca parole e definizioni ",
    "negli archivi.",
    "  Inserisce, cerca le definizioni relative alle parole",
    "dello schema corrente.",
    "  Aggiorna l'indice degli archivi.",
    "  Stampa lo schema con tutte le definizioni.",
    "  Consente di risolvere il cruciverba inserendo le",
    "parole corrispondenti alle definizioni.",
};

// Describes how Parolix 4 sets up the grid square, places a fixed word and creates the archives,
// then tells the user to run Parolix 1.
const std::vector<const char*> kDescriptionParolix4 = {
    "Parolix® 4 > Crea Archivi per Schema 2:  ",
    " Permette di definire la dimensione e la posizione",
    "della piazza del cruciverba che si vuole creare.",
    "  Permette di ricercare ed inserire una parola",
    "fissa all'interno della piazza del cruciverba.",
    "  Crea gli archivi delle parole troncate necessari",
    "alla costruzione della piazza del cruciverba.",
    "  Crea gli archivi delle parole relativi allo",
    "schema corrente.",
    "Dopo aver creato la Piazza e i relativi archvi delle",
    "parole chiudere Parolix® 4 ed eseguire ",
    "Parolix® 1 > Elabora Schema Fisso. ",
};

// The text of the support tab, which offers the e-mail service.
const std::vector<const char*> kDescriptionSupporto = {
    "   Invia una e-mail per avere informazioni più",
    " dettagliate su come realizzare un cruciverba ",
    "e per segnalare malfunzionamenti dell'applicazione.",
    "   Riceverà una risposta entro breve tempo.",
};

}  // namespace px
