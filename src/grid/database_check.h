#pragma once
// The start-up database check that every program runs when its new-grid
// dialog is created: the table of placed words is opened once, and the
// definitions table is looked for when both live in the definitions
// database file. When the database fails, the user is told, a damaged file is replaced (the
// damaged one is kept beside it) by the automatic backup when it opens and
// the user takes it (whatever its date), else by the repair copy; the
// box says which copy and where the damaged file is. The error report is
// mailed (or logged when it cannot be sent) and the program ends.
#include <functional>
#include <string>

namespace px {

// The repair copy, in the installation folder.
inline constexpr char kRepairFolder[] = "Ripara/";
// The error text of the one failure the repair copy mends on the original
// database engine.
inline constexpr char kTemporaryKeyError[] = "Impossibile aprire la chiave Temporary";

// True when the table opens. Otherwise ends the program after the messages
// and the report (tests replace the end, and then get false).
bool CheckDatabaseAtStart();
// The grid editor, created before the check, could not make the table of
// placed words anew: the check reports it, after its own messages when the
// database fails, alone when the database opens.
void NotePlacedWordTableFailure(const std::string& error);

// The definitions table of the suite: "TabDefPar" of "PAROLIX2.Ini" when
// set, else "PxDefPar".
std::string DefinitionsTableSetting();
// For a definitions database file that is missing or lacks its table: that
// no empty one is made in its place, and where a copy can be taken from
// (the automatic backup in "DB BackUp", the repair copy in "Ripara/"),
// those that are there.
std::string DatabaseCopyAdvice(const std::string& database);

// Whether an error of the database in the file calls for the repair copy:
// the original engine's "Temporary" key error, or an SQLite file that is not
// a database, is corrupt, or has a header or schema SQLite cannot read.
bool IsRepairableDatabaseError(const std::string& text, const std::string& nativeCode);

// Program 1's start-data window empties the table of placed words when it
// is created; when the database refuses, ReportPlacedWordTableFailure tells
// the user (the error, the database, the definitions table setting
// `tableSetting`), mails the report with its code and ends the program.
// Codes: "C003" any database error; "C000" the database or its folder cannot
// be reached or written; "C002" the same for the database file named in the
// error, shown with the advice on the connection definition.
std::string PlacedWordTableErrorCode(const std::string& error);
void ReportPlacedWordTableFailure(const std::string& error, const std::string& tableSetting);
// The advice on the connection definition of the table of placed words.
std::string ConnectionAdviceText();

// Ends the running program at once. Tests install their own end.
void EndProgramNow();
void SetProgramEndForTests(std::function<void()> end);

}  // namespace px
