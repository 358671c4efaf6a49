// kvsql: runs SQL texts with the SQL module over a database folder.
//   kvsql <kv250sql64.so> <database folder> <SQL text>
//   kvsql <kv250sql64.so> <database folder> -f <file>   the file's whole text
// Prints the column names and the rows ("|" between values, NULL for NULL),
// or "error: " and the module's message (line and column of a parse error
// included); the exit status is 1 on an error, 2 on bad use.
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/platform/UTF8.h"
#include "host/kvsql/SessionSQL.h"

namespace {

std::wstring sLarge(const std::string& s) {
    std::wstring w(s.size() + 1, L'\0');
    const int n = UTF8_nDecode(s.data(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
    w.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return w;
}

std::string sUTF8(const std::wstring& w) {
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(w.data(), static_cast<int>(w.size()))), '\0');
    UTF8_nEncode(w.data(), static_cast<int>(w.size()), s.data(), static_cast<int>(s.size()));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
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
    return r.bOk ? 0 : 1;
}
