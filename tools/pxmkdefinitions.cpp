// Makes the default definitions database from Debian's Italian thesaurus:
//   pxmkdefinitions THESAURUS DATABASE_FILE
// The database is written beside its final name and renamed when complete;
// an existing database that already holds definitions is left alone.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "definitions/default_definitions.h"
#include "definitions/definitions_database.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "uso: pxmkdefinitions THESAURUS FILE_DATABASE\n");
    return 2;
  }
  const std::string source = argv[1], target = argv[2];
  {
    px::DefinitionsDatabase existing("PxMkDefExisting");
    if (px::FileExists(target) && existing.OpenSqliteFile(target) && existing.Count() > 0) {
      std::printf("%s: già presente\n", target.c_str());
      return 0;
    }
  }
  auto text = px::ReadWholeFile(source);
  if (!text) {
    std::fprintf(stderr, "%s: file non trovato\n", source.c_str());
    return 1;
  }
  auto records = px::ThesaurusRecords(*text);
  // A file made by the placed-words table gets the definitions in one
  // transaction; a new one is written beside its name and renamed. Its work
  // name carries the suite's mark of temporary files: a user's
  // "PxDBDefPar.mdb.tmp" is not removed.
  const bool exists = px::FileExists(target);
  const std::string work = exists ? target : target + ".~pxCreaDB";
  if (!exists) QFile::remove(QString::fromStdString(work));
  bool ok;
  {
    px::DefinitionsDatabase db("PxMkDefNew");
    ok = db.OpenSqliteFile(work) && db.InsertMany(records);
    if (!ok) std::fprintf(stderr, "%s: %s\n", work.c_str(), db.LastError().c_str());
  }
  if (!exists) {
    if (ok) ok = std::rename(work.c_str(), target.c_str()) == 0;
    if (!ok) QFile::remove(QString::fromStdString(work));
  }
  if (!ok) return 1;
  std::printf("%zu parole con definizioni in %s\n", records.size(), target.c_str());
  return 0;
}
