// The SQL grammar over arbitrary text, through the parser lock: a failed
// parse records a diagnostic, a good one leaves no statement open, every
// statement writes its text back without fault, and nothing leaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "sql/analyse/ParserSql.h"
#include "sql/requetes/CommandeSql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 16) return 0;
    // The first byte: bit 0 Unicode or ANSI, bit 1 the text as a lone
    // expression after "SELECT a FROM T WHERE " (the filter entry) or as is.
    const int nSelecteur = n > 0 ? pby[0] : 1;
    std::string s(reinterpret_cast<const char*>(pby) + (n > 0 ? 1 : 0), n > 0 ? n - 1 : 0);
    if (nSelecteur & 2) s = "SELECT a FROM T WHERE " + s;
    const CXYString<wchar_t> sTexte = UTF8_To_CWString(s.c_str(), static_cast<int>(s.size()));
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql p(sTexte, &cl, nSelecteur & 1);
    if (SectionCritique_bParse(&p)) {
        // Operands that no clause takes yet stay on the parser's lists,
        // which free them with the parser.
        if (p.nGetNbRequeteOuverte() != 0) std::abort();
        for (int i = 0; i < p.nGetNbRequete(); ++i) {
            CXYString<wchar_t> sTexte;
            p.pclGetRequete(i)->vbGetSQL(&sTexte, 0);
        }
        // A lone condition comes back as a filter statement the caller owns.
        if (CCommandeSqlWhere* pclFiltre = p.pclGetRequeteFiltre()) {
            CXYString<wchar_t> sTexte;
            pclFiltre->vbGetSQL(&sTexte, 0);
            pclFiltre->dwRelease();
        }
    } else if (!cl.bErreurEnCours() && cl.nGetDerniereErreur() == 0) {
        // A refused parse leaves an error pending or a warning recorded.
        std::abort();
    }
    return 0;
}
