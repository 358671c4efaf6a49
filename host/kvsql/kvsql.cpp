// kvsql: runs SQL texts with the SQL module over a database folder.
//   kvsql <kv250sql64.so> <database folder> <SQL text>
//   kvsql <kv250sql64.so> <database folder> -f <file>   the file's whole text
// Prints the column names and the rows ("|" between values, NULL for NULL),
// or "error: " and the module's message (line and column of a parse error
// included); the exit status is 1 on an error, 2 on bad use.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "host/kvsql/SessionSQL.h"

using kvhost::sLarge;
using kvhost::sUTF8;

int main(int argc, char** argv) {
    // The environment's locale for what the command uses of it: the
    // character type (the code page of 8-bit texts, case mapping) and the
    // system's messages. Numbers are written and read as "C" does whatever
    // the locale, and nothing here collates, formats dates or money by it:
    // loading every category took about 120 microseconds more of a 4 ms run.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    if (argc != 4 && !(argc == 5 && std::string(argv[3]) == "-f")) {
        std::fprintf(stderr, "usage: kvsql <kv250sql64.so> <database folder> <SQL text> | -f <file>\n");
        return 2;
    }
    std::string sTexte = argv[3];
    if (argc == 5) {
        std::ifstream f(argv[4], std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "kvsql: cannot read %s\n", argv[4]);
            return 2;
        }
        sTexte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::string sErreur;
    auto p = kvhost::CSessionSQL::Ouvre(argv[1], argv[2], sErreur);
    if (!p) {
        std::fprintf(stderr, "kvsql: %s\n", sErreur.c_str());
        return 2;
    }
    const kvhost::SResultatSQL r = p->Execute(sLarge(sTexte));
    std::fputs(sUTF8(kvhost::sFormate(r)).c_str(), stdout);
    // Every write has committed its own transaction: the process ends here,
    // without unloading the module or closing the database one piece at a
    // time (a fifth of a short run's time).
    std::fflush(stdout);
    std::_Exit(r.bOk ? 0 : 1);
}
