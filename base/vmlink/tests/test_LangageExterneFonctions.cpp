// The wrapper's numbered language functions, element properties and
// control-state helpers over a recording call context: what is pushed, in
// which order, which (component, function, syntax, count) is called, and
// what is read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "base/vmlink/LangageExterneFonctions.h"

namespace {

using namespace kvle;

// What the recording context saw, one line per operation.
std::vector<std::string> gJournal;
// What its readers answer.
int gnEntier = 0;
// Kept apart from gnEntier so that a test can tell which of the two readers a wrapper used: with
// gnEntier at 42 and this one at 1 << 40, hdDebutDessin has to answer the large value.
int64_t gnEntier64 = 0;
bool gbBooleen = false;
// Answer of pfnValeurEstTexte. It starts true so that the text readers go on to gsTexte; set to
// false, it makes FenEnCours answer the empty text even while gsTexte still holds one.
bool gbTexte = true;
// The text hooks hand out a pointer into this string, not a copy. An assignment here changes or
// invalidates what was handed out before, which is how the tests see whether a wrapper took its
// own copy.
std::wstring gsTexte;
// Code returned by both call hooks. The push, read and write hooks return 0 whatever this holds,
// so a test that sets it makes only the call itself fail.
int gnCodeAppel = 0;
int gnReprise = 0;

// Cuts each wide character down to one char, so it suits the plain ASCII names and texts used
// here; other characters would show up altered in the journal. A null pointer gives the empty
// string.
std::string sEtroit(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += char(*psz);
    return s;
}

// Writes one push as "kind:value", so the integer 5 pushed as KLE_ENTIER reads "2:5". The kind
// alone decides how p is dereferenced, hence a wrapper that pushes a value under the wrong kind
// shows a wrong entry. A null p is accepted only by the default branch.
int Empile(STKLEContexte*, const void* p, int nKind) {
    std::string s = std::to_string(nKind) + ":";
    switch (nKind) {
    // A boolean is read as a 32-bit integer, like KLE_ENTIER: the wrapper must point to four
    // readable bytes, not to a one-byte bool. True gives "1:1" and false "1:0".
    case KLE_BOOLEEN:
    case KLE_ENTIER: s += std::to_string(*static_cast<const int32_t*>(p)); break;
    case KLE_ENTIER64: s += std::to_string(*static_cast<const int64_t*>(p)); break;
    // std::to_string writes six decimals, so 0.5 is expected as "4:0.500000".
    case KLE_REEL: s += std::to_string(*static_cast<const double*>(p)); break;
    case KLE_TEXTEA: s += static_cast<const char*>(p); break;
    case KLE_TEXTE: s += sEtroit(static_cast<const wchar_t*>(p)); break;
    // Other kinds are noted without touching p, so FAAParametre can pass the address of any
    // variable and still give the steady entry "7:@".
    default: s += "@"; break;
    }
    gJournal.push_back(s);
    return 0;
}
// Only the length is noted, never the bytes, so a buffer need not end with a null: "xyz" pushed
// with length 3 gives "6:[3]".
int EmpileEx(STKLEContexte*, const void*, uint32_t n, int nKind) {
    gJournal.push_back(std::to_string(nKind) + ":[" + std::to_string(n) + "]");
    return 0;
}
// The call is noted before the code is returned, so a failed call leaves the same trace as a
// successful one. The longest line, four integers of 11 characters with the word and the commas,
// takes 52 characters and fits in sz.
int Appelle(STKLEContexte*, int c, int f, int s, int n) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "call %d,%d,%d,%d", c, f, s, n);
    gJournal.push_back(sz);
    return gnCodeAppel;
}
// Uses a word of its own, "callex", so that a wrapper going through the wrong call hook fails the
// comparison. The option is the last number: AppelProcedureEx(p, 0, 5) gives "callex 0,0,0,2,5".
int AppelleEx(STKLEContexte*, int c, int f, int s, int n, int o) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "callex %d,%d,%d,%d,%d", c, f, s, n, o);
    gJournal.push_back(sz);
    return gnCodeAppel;
}
// An address changes from run to run, so only null or not null is noted. This entry is not a push
// and does not count among the arguments of the call that follows.
int SetParent(STKLEContexte*, void* h) {
    gJournal.push_back(h ? "parent" : "parent null");
    return 0;
}
int Reprise(STKLEContexte*) {
    gJournal.push_back("reprise");
    return gnReprise;
}
// The value written is not a parameter of this hook: the wrapper pushes it beforehand. A correct
// write therefore shows as two entries, such as "2:12" then "write C,-1".
int Ecrit(STKLEContexte*, const wchar_t* e, int n) {
    gJournal.push_back("write " + sEtroit(e) + "," + std::to_string(n));
    return 0;
}
// The brackets tell an indexed write from a plain one: "write M,-1[2]" against "write M,-1". The
// two use different hooks, so the journal also shows which one the wrapper chose.
int EcritInd(STKLEContexte*, const wchar_t* e, int n, int i) {
    gJournal.push_back("write " + sEtroit(e) + "," + std::to_string(n) + "[" + std::to_string(i) + "]");
    return 0;
}
// The index comes before the name of the sub-element and the property comes last, so row 2 of
// column col in T is noted "writesub T,2,col,-1".
int EcritSous(STKLEContexte*, const wchar_t* e, int i, const wchar_t* s, int n) {
    gJournal.push_back("writesub " + sEtroit(e) + "," + std::to_string(i) + "," + sEtroit(s) + "," +
                       std::to_string(n));
    return 0;
}
// A read only leaves its trace. What the wrapper then answers comes from the value hooks, that is
// from the globals the test has set.
int Lit(STKLEContexte*, const wchar_t* e, int n) {
    gJournal.push_back("read " + sEtroit(e) + "," + std::to_string(n));
    return 0;
}
int LitInd(STKLEContexte*, const wchar_t* e, int n, int i) {
    gJournal.push_back("read " + sEtroit(e) + "," + std::to_string(n) + "[" + std::to_string(i) + "]");
    return 0;
}

// Each test gets a new fixture, hence a new m_p and an empty registry, but the journal and the
// answers are globals that outlive it. SetUp must reset every one of them, or a test would depend
// on those run before it.
class LangageExterneFonctions : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        gnEntier = 0;
        gnEntier64 = 0;
        gbBooleen = false;
        gbTexte = true;
        gsTexte.clear();
        gnCodeAppel = 0;
        gnReprise = 0;
        m_p.pfnEmpile = Empile;
        m_p.pfnEmpileEx = EmpileEx;
        m_p.pfnAppelle = Appelle;
        m_p.pfnAppelleEx = AppelleEx;
        m_p.pfnSetParent = SetParent;
        m_p.pfnReprise = Reprise;
        m_p.pfnEcritPropElem = Ecrit;
        m_p.pfnEcritPropElemInd = EcritInd;
        m_p.pfnEcritPropSousElem = EcritSous;
        m_p.pfnLitPropElem = Lit;
        m_p.pfnLitPropElemInd = LitInd;
        // These lambdas read the globals when they are called, not when they are bound, so a test
        // can change an answer after SetUp without binding anything again.
        m_p.pfnValeurEntier = [](STKLEContexte*) { return gnEntier; };
        m_p.pfnValeurEntier64 = [](STKLEContexte*) { return gnEntier64; };
        m_p.pfnValeurBooleen = [](STKLEContexte*) { return gbBooleen; };
        m_p.pfnValeurEstTexte = [](STKLEContexte*) { return gbTexte; };
        m_p.pfnValeurTexte = [](STKLEContexte*) { return gsTexte.c_str(); };
        m_p.pfnLongueur = [](STKLEContexte*) { return uint32_t(gsTexte.size()); };
        // Only result 1 has a length. The text hook below answers gsTexte for every index, so a
        // wrapper that ignored the length would return a text for result 2 instead of the empty
        // one.
        m_p.pfnLongueurMulti = [](STKLEContexte*, int n) { return n == 1 ? uint32_t(gsTexte.size()) : 0u; };
        m_p.pfnTexteMulti = [](STKLEContexte*, int) { return gsTexte.c_str(); };
        // The bytes are the raw storage of the wide text, while pfnLongueur counts its characters.
        // A binary result thus covers only the first bytes of the storage: one character gives one
        // byte.
        m_p.pfnOctets = [](STKLEContexte*) { return reinterpret_cast<const uint8_t*>(gsTexte.data()); };
        m_p.pfnOctetsMulti = [](STKLEContexte*, int) { return reinterpret_cast<const uint8_t*>(gsTexte.data()); };
        m_p.pRegistre = &m_registre;
    }
    // Declared before m_p, which keeps a pointer to it, so that it is destroyed after m_p.
    CRegistrePTR m_registre;
    CPorteKLE m_p;
};

// One row of a table: the name printed on failure, the wrapper call, and the exact journal it must
// leave. An empty list means that the call must reach no recording hook.
struct CCas {
    const char* pszNom;
    std::function<void(const CPorteKLE&)> appel;
    std::vector<std::string> attendu;
};

// Whole journals are compared, so an entry that is missing, added or out of order fails the row.
// The values the wrappers return are not looked at here.
TEST_F(LangageExterneFonctions, PushOrderAndCallOfEveryTabledFunction) {
    // Only its address is used. Being static, it can be named by the lambdas of the table, which
    // capture nothing.
    static int gnParent = 0;
    // The last number of a "call" line equals the pushes before it: TableSupprime with 3 gives
    // "8:T", "2:3", then a count of 2. The value that drops an argument depends on the function:
    // -1 for TableSupprime, 0 for nZoneRepeteeIndiceRupture, while Multitache pushes its -1 and
    // ExecuteKL replaces -1 by 10. In dRectangle a first colour of -1 drops the second one too,
    // even when it is given.
    const std::vector<CCas> cas = {
        {"Info", [](auto& p) { Info(p, L"t"); }, {"8:t", "call 1,0,0,1"}},
        {"nOuvre", [](auto& p) { nOuvre(p, L"F", &gnParent); }, {"parent", "8:F", "call 1,1,0,1"}},
        {"Ferme()", [](auto& p) { Ferme(p); }, {"call 1,2,0,0"}},
        {"Ferme(w)", [](auto& p) { Ferme(p, L"F"); }, {"8:F", "call 1,2,1,1"}},
        {"TableSupprime(t,-1)", [](auto& p) { TableSupprime(p, L"T", -1); }, {"8:T", "call 1,7,0,1"}},
        {"TableSupprime(t,3)", [](auto& p) { TableSupprime(p, L"T", 3); }, {"8:T", "2:3", "call 1,7,1,2"}},
        {"ListeAjoute", [](auto& p) { ListeAjoute(p, L"L", L"x"); }, {"8:L", "8:x", "call 1,8,1,2"}},
        {"nListeSelect", [](auto& p) { nListeSelect(p, L"L", 2); }, {"8:L", "2:2", "call 1,9,1,2"}},
        {"nOuvreFille", [](auto& p) { nOuvreFille(p, L"F", nullptr); }, {"parent null", "8:F", "call 1,11,0,1"}},
        {"ListeSupprimeTout", [](auto& p) { ListeSupprimeTout(p, L"L"); }, {"8:L", "call 1,15,0,1"}},
        {"ListeSupprimeTout(b)", [](auto& p) { ListeSupprimeTout(p, L"L", true); },
         {"8:L", "1:1", "call 1,15,1,2"}},
        {"ListeSelect", [](auto& p) { ListeSelect(p, L"L", 4); }, {"8:L", "2:4", "call 1,16,0,2"}},
        {"FenEnCours", [](auto& p) { FenEnCours(p); }, {"call 1,19,0,0"}},
        {"TableSupprimeTout", [](auto& p) { TableSupprimeTout(p, L"T"); }, {"8:T", "call 1,21,0,1"}},
        {"nTableOccurrence", [](auto& p) { nTableOccurrence(p, L"T"); }, {"8:T", "call 1,23,0,1"}},
        {"nTableOccurrence(n)", [](auto& p) { nTableOccurrence(p, L"T", 5); }, {"8:T", "2:5", "call 1,23,1,2"}},
        {"Multitache()", [](auto& p) { Multitache(p); }, {"call 1,29,0,0"}},
        {"Multitache(n)", [](auto& p) { Multitache(p, -1); }, {"2:-1", "call 1,29,1,1"}},
        {"nTablePosition", [](auto& p) { nTablePosition(p, L"T"); }, {"8:T", "call 1,79,0,1"}},
        {"TablePosition", [](auto& p) { TablePosition(p, L"T", 7); }, {"8:T", "2:7", "call 1,79,1,2"}},
        {"FenTaille", [](auto& p) { FenTaille(p, L"F", 1, 2, 3, 4); },
         {"8:F", "2:1", "2:2", "2:3", "2:4", "call 1,89,1,5"}},
        {"Sablier", [](auto& p) { Sablier(p, false); }, {"1:0", "call 1,90,1,1"}},
        {"Erreur", [](auto& p) { Erreur(p, L"e"); }, {"8:e", "call 1,91,0,1"}},
        {"nListeCherche(t)", [](auto& p) { nListeCherche(p, L"L", L"x"); }, {"8:L", "8:x", "1:1", "call 1,93,1,3"}},
        {"nListeCherche(n)", [](auto& p) { nListeCherche(p, L"L", 9); }, {"8:L", "2:9", "call 1,93,0,2"}},
        {"nListeCherche(n64)", [](auto& p) { nListeCherche(p, L"L", int64_t(1) << 40); },
         {"8:L", "3:1099511627776", "call 1,93,0,2"}},
        {"nDelaiAvantFermeture(n)", [](auto& p) { nDelaiAvantFermeture(p, 30); }, {"2:30", "call 1,199,1,1"}},
        {"nDelaiAvantFermeture(w,c,n)", [](auto& p) { nDelaiAvantFermeture(p, L"F", L"B", 3); },
         {"8:F", "8:B", "2:3", "call 1,199,3,3"}},
        {"OuvrePopup", [](auto& p) { OuvrePopup(p, L"P"); }, {"8:P", "call 1,237,0,1"}},
        {"OuvrePopupParam(n)", [](auto& p) { OuvrePopupParam(p, L"P", 2); }, {"8:P", "2:2", "call 1,237,0,2"}},
        {"OuvrePopupParam(t)", [](auto& p) { OuvrePopupParam(p, L"P", L"x"); }, {"8:P", "8:x", "call 1,237,0,2"}},
        {"OuvrePopupPosition", [](auto& p) { OuvrePopupPosition(p, L"P", 1, L"x"); },
         {"8:P", "2:1", "8:x", "call 1,238,0,3"}},
        {"nZoneRepeteeIndiceRupture(1)", [](auto& p) { nZoneRepeteeIndiceRupture(p, L"Z", 1); },
         {"8:Z", "2:1", "call 1,294,1,2"}},
        {"nZoneRepeteeIndiceRupture(0)", [](auto& p) { nZoneRepeteeIndiceRupture(p, L"Z", 0); },
         {"8:Z", "call 1,294,0,1"}},
        {"gFondDegrade", [](auto& p) { gFondDegrade(p, 1, 2, 3, 4, 5); },
         {"2:1", "2:2", "2:3", "2:4", "2:5", "call 1,331,3,5"}},
        {"nDonneCouleur", [](auto& p) { nDonneCouleur(p, 1, 2); }, {"2:1", "2:2", "call 1,413,2,2"}},
        {"ZoneRepeteeEnroule", [](auto& p) { ZoneRepeteeEnroule(p, L"Z", 1); }, {"8:Z", "2:1", "call 1,465,1,2"}},
        {"ZoneRepeteeEnroule(t)", [](auto& p) { ZoneRepeteeEnroule(p, L"Z", 1, L"r"); },
         {"8:Z", "2:1", "8:r", "call 1,465,0,3"}},
        {"ZoneRepeteeDeroule", [](auto& p) { ZoneRepeteeDeroule(p, L"Z", 1); }, {"8:Z", "2:1", "call 1,466,0,2"}},
        {"ZoneRepeteeDeroule(t)", [](auto& p) { ZoneRepeteeDeroule(p, L"Z", 1, L"r"); },
         {"8:Z", "2:1", "8:r", "call 1,466,1,3"}},
        {"ZoneRepeteeEnrouleTout", [](auto& p) { ZoneRepeteeEnrouleTout(p, L"Z"); }, {"8:Z", "call 1,467,0,1"}},
        {"ZoneRepeteeDerouleTout", [](auto& p) { ZoneRepeteeDerouleTout(p, L"Z"); }, {"8:Z", "call 1,468,0,1"}},
        {"SaisieAssisteeAjoute", [](auto& p) { SaisieAssisteeAjoute(p, L"C", L"x"); },
         {"8:C", "8:x", "call 1,483,0,2"}},
        {"SaisieAssisteeSupprimeTout", [](auto& p) { SaisieAssisteeSupprimeTout(p, L"C"); },
         {"8:C", "call 1,484,0,1"}},
        {"SaisieAssisteeOuvre", [](auto& p) { SaisieAssisteeOuvre(p, L"C"); }, {"8:C", "call 1,485,0,1"}},
        {"SaisieAssisteeFerme", [](auto& p) { SaisieAssisteeFerme(p, L"C"); }, {"8:C", "call 1,486,0,1"}},
        {"szChampInfoXY(w)", [](auto& p) { szChampInfoXY(p, 1, 2, L"F"); }, {"2:1", "2:2", "8:F", "call 1,523,0,3"}},
        {"szChampInfoXY()", [](auto& p) { szChampInfoXY(p, 1, 2, L""); }, {"2:1", "2:2", "call 1,523,1,2"}},
        {"nSelecteurAjoute", [](auto& p) { nSelecteurAjoute(p, L"a", L"b", L"c", L"d"); },
         {"8:a", "8:b", "8:c", "8:d", "call 1,543,2,4"}},
        {"ChampSurligneRecherche", [](auto& p) { ChampSurligneRecherche(p, L"C", L"x", 3); },
         {"8:C", "8:x", "2:3", "call 1,557,3,3"}},
        {"RubanAdapteTaille", [](auto& p) { RubanAdapteTaille(p, L"R"); }, {"8:R", "call 1,558,0,1"}},
        {"nFenAgencementEnCours", [](auto& p) { nFenAgencementEnCours(p, L"F"); }, {"8:F", "call 1,585,1,1"}},
        {"DesactiveFAA(n)", [](auto& p) { DesactiveFAA(p, 2); }, {"2:2", "call 1,673,1,1"}},
        {"DesactiveFAA(c,n)", [](auto& p) { DesactiveFAA(p, L"C", 2); }, {"8:C", "2:2", "call 1,673,0,2"}},
        {"FAAParametre", [](auto& p) { FAAParametre(p, 4, &gnParent); }, {"2:4", "7:@", "call 1,675,0,2"}},
        {"bChampExecuteFermeture", [](auto& p) { bChampExecuteFermeture(p, L"C"); }, {"8:C", "call 1,760,0,1"}},
        {"DispositionAdapteTaille", [](auto& p) { DispositionAdapteTaille(p, L"D"); }, {"8:D", "call 1,765,0,1"}},
        {"pszChaineVersUTF8", [](auto& p) { pszChaineVersUTF8(p, L"x"); }, {"8:x", "call 0,121,0,1"}},
        {"szDateVersChaine", [](auto& p) { szDateVersChaine(p, L"d", L"m"); }, {"8:d", "8:m", "call 8,8,1,2"}},
        {"pszCrypte", [](auto& p) { pszCrypte(p, L"a", L"b", 1, 2); },
         {"8:a", "8:b", "2:1", "2:2", "call 8,210,2,4"}},
        {"pszDecrypte", [](auto& p) { pszDecrypte(p, L"a", L"b", 1, 2); },
         {"8:a", "8:b", "2:1", "2:2", "call 8,211,2,4"}},
        {"pszURLEncode", [](auto& p) { pszURLEncode(p, L"u"); }, {"8:u", "call 8,297,0,1"}},
        {"pszURLEncodeA", [](auto& p) { pszURLEncodeA(p, "u"); }, {"5:u", "call 8,297,0,1"}},
        {"pszTailleVersChaine", [](auto& p) { pszTailleVersChaine(p, 5000000000); },
         {"3:5000000000", "call 8,350,0,1"}},
        {"szReseauNomDomaine", [](auto& p) { szReseauNomDomaine(p); }, {"call 8,408,0,0"}},
        {"szNetAdresseIP", [](auto& p) { szNetAdresseIP(p); }, {"call 10,28,0,0"}},
        {"szNetNomMachine", [](auto& p) { szNetNomMachine(p); }, {"call 10,44,0,0"}},
        {"nZipAjouteListeFichier", [](auto& p) { nZipAjouteListeFichier(p, L"a", L"l"); },
         {"8:a", "8:l", "call 42,1,0,2"}},
        {"nZipCree", [](auto& p) { nZipCree(p, L"a", L"f"); }, {"8:a", "8:f", "call 42,5,0,2"}},
        {"nZipCree(n)", [](auto& p) { nZipCree(p, L"a", L"f", 1); }, {"8:a", "8:f", "2:1", "call 42,5,1,3"}},
        {"nZipCreeExe", [](auto& p) { nZipCreeExe(p, L"a", L"b", 3, L"c", L"d", L"e"); },
         {"8:a", "8:b", "2:3", "8:c", "8:d", "8:e", "call 42,6,4,6"}},
        {"nZipExtraitTout(-1)", [](auto& p) { nZipExtraitTout(p, L"a", L"r", -1); }, {"8:a", "8:r", "call 42,11,1,2"}},
        {"nZipExtraitTout(2)", [](auto& p) { nZipExtraitTout(p, L"a", L"r", 2); },
         {"8:a", "8:r", "2:2", "call 42,11,5,3"}},
        {"nZipFerme", [](auto& p) { nZipFerme(p, L"a"); }, {"8:a", "call 42,12,0,1"}},
        {"nZipOuvre", [](auto& p) { nZipOuvre(p, L"a", L"f", 0); }, {"8:a", "8:f", "2:0", "call 42,20,1,3"}},
        {"nZipMotDePasse", [](auto& p) { nZipMotDePasse(p, L"a", L"m"); }, {"8:a", "8:m", "call 42,27,0,2"}},
        {"hdDebutDessin", [](auto& p) { hdDebutDessin(p, L"I"); }, {"8:I", "call 61,7,0,1"}},
        {"dFinDessin", [](auto& p) { dFinDessin(p); }, {"call 61,8,0,0"}},
        {"dRectangle()", [](auto& p) { dRectangle(p, 1, 2, 3, 4); }, {"2:1", "2:2", "2:3", "2:4", "call 61,13,0,4"}},
        {"dRectangle(c1=-1,c2)", [](auto& p) { dRectangle(p, 1, 2, 3, 4, -1, 9); },
         {"2:1", "2:2", "2:3", "2:4", "call 61,13,0,4"}},
        {"dRectangle(c1)", [](auto& p) { dRectangle(p, 1, 2, 3, 4, 7); },
         {"2:1", "2:2", "2:3", "2:4", "2:7", "call 61,13,1,5"}},
        {"dRectangle(c1,c2)", [](auto& p) { dRectangle(p, 1, 2, 3, 4, 7, 8); },
         {"2:1", "2:2", "2:3", "2:4", "2:7", "2:8", "call 61,13,2,6"}},
        {"dwGetCouleurPixel", [](auto& p) { dwGetCouleurPixel(p, L"I", 1, 2); },
         {"8:I", "2:1", "2:2", "call 61,37,0,3"}},
        {"CoordonneeEcranVersEditeur", [](auto& p) { CoordonneeEcranVersEditeur(p, 5); }, {"2:5", "call 70,92,0,1"}},
        {"CoordonneeEditeurVersEcran", [](auto& p) { CoordonneeEditeurVersEcran(p, 5); }, {"2:5", "call 70,93,0,1"}},
        {"ExecuteKL(c,-1)", [](auto& p) { ExecuteKL(p, L"code", -1); }, {"8:code", "2:10", "call 0,0,0,2"}},
        {"ExecuteKL(c,3)", [](auto& p) { ExecuteKL(p, L"code", 3); }, {"8:code", "2:3", "call 0,0,0,2"}},
        {"AppelProcedure(name)", [](auto& p) { AppelProcedure(p, L"P"); }, {"8:P", "2:10", "call 0,0,0,2"}},
        {"procedure with two arguments",
         [](auto& p) {
             // Pushes the name and the integer 10, so it has to come first, with the procedure's
             // own arguments after it and the call last.
             AvantAppelProcedure(p, L"P");
             nEmpileBooleen(p, true);
             nEmpileBuffer(p, "xyz", 3);
             // The count given is that of the procedure's own arguments. The wrapper adds the two
             // values pushed by AvantAppelProcedure, so 2 becomes 4 in the expected call.
             nAppelProcedure(p, 2);
         },
         {"8:P", "2:10", "1:1", "6:[3]", "call 0,0,0,4"}},
        {"AppelProcedureEx",
         [](auto& p) {
             // With no argument of its own the procedure is still called with a count of 2, for
             // the name and the 10.
             AvantAppelProcedure(p, L"P");
             AppelProcedureEx(p, 0, 5);
         },
         {"8:P", "2:10", "callex 0,0,0,2,5"}},
    };
    for (const CCas& c : cas) {
        // Cleared for each row, so that a row that fails does not upset the next ones.
        gJournal.clear();
        c.appel(m_p);
        EXPECT_EQ(c.attendu, gJournal) << c.pszNom;
    }
}

// Each write is a push followed by a property write. The state helpers use property 22, the
// visibility helpers property 73 and the display functions property -1.
TEST_F(LangageExterneFonctions, ControlStateAndVisibilityWrites) {
    // The first three rows fix how ChampChangeEtat turns its argument into a state: 0 gives 4, the
    // negative -5 gives 1 and the positive 7 gives 0. These are the values that ChampGrise,
    // ChampInactif and ChampActif push directly.
    const std::vector<CCas> cas = {
        {"ChampChangeEtat(0)", [](auto& p) { ChampChangeEtat(p, L"C", 0); }, {"2:4", "write C,22"}},
        {"ChampChangeEtat(-5)", [](auto& p) { ChampChangeEtat(p, L"C", -5); }, {"2:1", "write C,22"}},
        {"ChampChangeEtat(7)", [](auto& p) { ChampChangeEtat(p, L"C", 7); }, {"2:0", "write C,22"}},
        {"ChampGrise", [](auto& p) { ChampGrise(p, L"C"); }, {"2:4", "write C,22"}},
        {"ChampActif", [](auto& p) { ChampActif(p, L"C"); }, {"2:0", "write C,22"}},
        {"ChampInactif", [](auto& p) { ChampInactif(p, L"C"); }, {"2:1", "write C,22"}},
        {"SetChampActifGrise(false)", [](auto& p) { SetChampActifGrise(p, L"C", false); }, {"2:4", "write C,22"}},
        {"SetChampActifInactif(false)", [](auto& p) { SetChampActifInactif(p, L"C", false); },
         {"2:1", "write C,22"}},
        {"SetChampActifInactif(true)", [](auto& p) { SetChampActifInactif(p, L"C", true); }, {"2:0", "write C,22"}},
        {"ChampVisible", [](auto& p) { ChampVisible(p, L"C"); }, {"1:1", "write C,73"}},
        {"ChampInvisible", [](auto& p) { ChampInvisible(p, L"C"); }, {"1:0", "write C,73"}},
        {"Affiche(text)", [](auto& p) { Affiche(p, L"C", L"v"); }, {"8:v", "write C,-1"}},
        {"Affiche(int)", [](auto& p) { Affiche(p, L"C", 12); }, {"2:12", "write C,-1"}},
        {"Affichei64", [](auto& p) { Affichei64(p, L"C", -3); }, {"3:-3", "write C,-1"}},
        {"AfficheSousElement", [](auto& p) { AfficheSousElement(p, L"T", 2, L"col", L"v"); },
         {"8:v", "writesub T,2,col,-1"}},
        {"AfficheSousElement(int)", [](auto& p) { AfficheSousElement(p, L"T", 1, L"col", 6); },
         {"2:6", "writesub T,1,col,-1"}},
        {"AfficheBuffer", [](auto& p) { AfficheBuffer(p, L"C", "ab", 2); }, {"6:[2]", "write C,-1"}},
        {"AfficheAny", [](auto& p) { AfficheAny(p, L"C", "x"); }, {"7:@", "write C,-1"}},
        {"Affiche(real)", [](auto& p) { Affiche(p, L"C", 0.5); }, {"4:0.500000", "write C,-1"}},
        {"AfficheImageMemo(-1)", [](auto& p) { AfficheImageMemo(p, L"M", -1, L"i"); }, {"8:i", "write M,-1"}},
        {"AfficheImageMemo(2)", [](auto& p) { AfficheImageMemo(p, L"M", 2, L"i"); }, {"8:i", "write M,-1[2]"}},
        {"_Safe variants", [](auto& p) {
             // Three calls share this row, and a single entry from any of them fails it: the _Safe
             // variants must leave the journal empty here, where their plain counterparts push and
             // write.
             SetChampActifGrise_Safe(p, L"C", true);
             ChampInactif_Safe(p, L"C");
             SetChampVisible_Safe(p, L"C", false);
         }, {}},
        {"AfficheInterrupteur",
         [](auto& p) {
             // The array counts from 0 and the property from 1, so ab[0] is written at index 1 and
             // ab[1] at index 2, each value being pushed just before its own write.
             const bool ab[] = {true, false};
             AfficheInterrupteur(p, L"I", ab, 2);
         },
         {"1:1", "write I,-1[1]", "1:0", "write I,-1[2]"}},
    };
    for (const CCas& c : cas) {
        gJournal.clear();
        c.appel(m_p);
        EXPECT_EQ(c.attendu, gJournal) << c.pszNom;
    }
    // The readers of the state compare what property 22 answers.
    gnEntier = 4;
    // 4 is the state that ChampGrise writes and 0 the one ChampActif writes, so the same answer
    // must make the first reader true and the second false.
    EXPECT_TRUE(bChampGrise(m_p, L"C"));
    EXPECT_FALSE(bChampActif(m_p, L"C"));
    EXPECT_EQ("read C,22", gJournal.back());
}

// A call code of 3 stands throughout this test. The wrappers that return a value must still read
// it, rather than answer 0 or an empty text because the call failed.
TEST_F(LangageExterneFonctions, ResultsAreReadWhateverTheCallCode) {
    gnCodeAppel = 3;
    gnEntier = 42;
    EXPECT_EQ(42, nListeSelect(m_p, L"L", 1));
    gnEntier64 = int64_t(1) << 40;
    // This value does not fit in 32 bits: a wrapper that narrowed it would answer 0, and one that
    // used the other integer reader would answer 42.
    EXPECT_EQ(int64_t(1) << 40, hdDebutDessin(m_p, L"I"));
    gsTexte = L"FEN";
    EXPECT_EQ(L"FEN", FenEnCours(m_p));
    std::wstring s;
    // Code and text come back separately: the call code is the returned value and the text goes
    // into s, even though the code is not 0.
    EXPECT_EQ(3, ZipMsgErreur(m_p, 2, s));
    EXPECT_EQ(L"FEN", s);
    // A value that is not a text reads as the empty text.
    gbTexte = false;
    // gsTexte still holds "FEN", so the empty answer can only come from the check of the value's
    // type.
    EXPECT_EQ(L"", FenEnCours(m_p));
}

TEST_F(LangageExterneFonctions, ReturnValueAsSharedValues) {
    gsTexte = L"abc";
    // Taken before gsTexte changes. A result that merely pointed at the context's text would read
    // "changed" in the comparison below.
    auto s = KVGetValeurRetourWString(m_p);
    gsTexte = L"changed";
    EXPECT_EQ(L"abc", *s);  // its own copy
    EXPECT_EQ(L"changed", *KVGetValeurRetourMultiWString(m_p, 1));
    EXPECT_EQ(L"", *KVGetValeurRetourMultiWString(m_p, 2));  // length 0
    // The escape makes a single wide character, so the length is 1 and the binary result must hold
    // one element. Only its size is compared, not its content.
    gsTexte = L"\x0102";
    EXPECT_EQ(gsTexte.size(), KVGetValeurRetourBinaire(m_p)->size());
    // The bytes hook answers a pointer even for index 3; the length of 0 is what makes the result
    // empty.
    EXPECT_TRUE(KVGetValeurRetourMultiBinaire(m_p, 3)->empty());
    gsTexte.clear();
    // The result is dereferenced without a test, here and on the unbound context below: an empty
    // value must come back as a shared empty object, never as a null pointer.
    EXPECT_EQ(L"", *KVGetValeurRetourWString(m_p));
    EXPECT_TRUE(KVGetValeurRetourBinaire(m_p)->empty());
    CPorteKLE vide;
    EXPECT_EQ(L"", *KVGetValeurRetourWString(vide));
    EXPECT_TRUE(KVGetValeurRetourMultiBinaire(vide, 1)->empty());
}

TEST_F(LangageExterneFonctions, FAAParametreResumesAfterAFailedCall) {
    EXPECT_EQ(0, FAAParametre(m_p, 1, nullptr));
    // The call returned 0, so nothing is resumed. The pushes and the call have already filled the
    // journal, which is why back() can be used here.
    EXPECT_NE("reprise", gJournal.back());
    // Now the call fails. The wrapper must go through pfnReprise after it and answer what that
    // hook returns, 0, instead of the 5 of the call.
    gnCodeAppel = 5;
    gnReprise = 0;
    EXPECT_EQ(0, FAAParametre(m_p, 1, nullptr));
    EXPECT_EQ("reprise", gJournal.back());
}

// Two steps: the selection is asked for by a call, then the line is read through property 1 at the
// index obtained. With a selection of 3 the read is "read L,1[3]".
TEST_F(LangageExterneFonctions, ListeRecupReadsTheSelectionThenPropertyOne) {
    gnEntier = 3;
    gsTexte = L"ligne";
    int nSelection = 0;
    EXPECT_EQ(L"ligne", szListeRecup(m_p, L"L", &nSelection));
    EXPECT_EQ(3, nSelection);
    EXPECT_EQ((std::vector<std::string>{"8:L", "call 1,9,0,1", "read L,1[3]"}), gJournal);
    gJournal.clear();
    // A selection of -1 is not used as an index: the same property is read through the plain hook,
    // without brackets. As the value is then not a text either, the answer is empty.
    gnEntier = -1;
    gbTexte = false;
    EXPECT_EQ(L"", szListeRecup(m_p, L"L"));
    EXPECT_EQ((std::vector<std::string>{"8:L", "call 1,9,0,1", "read L,1"}), gJournal);
}

TEST_F(LangageExterneFonctions, RecupPTRAnswersOnlyAddressesHandedOut) {
    int nCible = 0;
    gJournal.clear();
    // Does two things: it pushes the address as text before writing the property, and it records
    // the address in the registry of m_p, without which pRecupPTR would refuse it.
    AffichePTR(m_p, L"C", &nCible);
    ASSERT_EQ(2u, gJournal.size());
    // Drops the kind digit and the colon that Empile puts before the text, leaving what the
    // control would hold.
    const std::string sTexte = gJournal[0].substr(2);
    // Sixteen characters are what a 64-bit address takes in hexadecimal without a prefix.
    EXPECT_LE(sTexte.size(), 16u);
    gsTexte.assign(sTexte.begin(), sTexte.end());
    EXPECT_EQ(&nCible, pRecupPTR(m_p, L"C"));

    int nAutre = 0;
    wchar_t sz[32];
    // The address of a live variable, but one never given to AffichePTR: being a real address must
    // not be enough.
    std::swprintf(sz, 32, L"%p", static_cast<void*>(&nAutre));
    // In order: an empty text, an address not handed out, letters that are not hexadecimal, the
    // good text with one character too many, zero, and 40 digits, more than a 64-bit address can
    // hold. The list is built before the loop starts, so gsTexte + L"x" still uses the good text
    // although the loop then overwrites gsTexte.
    for (const std::wstring& s : {std::wstring(), std::wstring(sz), std::wstring(L"zz"), gsTexte + L"x",
                                  std::wstring(L"0"), std::wstring(40, L'1')}) {
        gsTexte = s;
        EXPECT_EQ(nullptr, pRecupPTR(m_p, L"C")) << sEtroit(s.c_str());
    }
    // Another context's registry does not know the address.
    CRegistrePTR autre;
    // The copy keeps the same hooks and only its registry differs. With the good text put back,
    // the refusal can come from nothing but the registry.
    CPorteKLE p = m_p;
    p.pRegistre = &autre;
    gsTexte.assign(sTexte.begin(), sTexte.end());
    EXPECT_EQ(nullptr, pRecupPTR(p, L"C"));
}

TEST_F(LangageExterneFonctions, InterrupteurReadsAndWritesIndexesOneToCount) {
    // The hook answers true to each read and the array has one place more than the count of 2, so
    // the third must stay false: it shows that reading stops at the count.
    gbBooleen = true;
    bool ab[3] = {false, false, false};
    RecupInterrupteur(m_p, L"I", ab, 2);
    EXPECT_EQ((std::vector<std::string>{"read I,-1[1]", "read I,-1[2]"}), gJournal);
    EXPECT_TRUE(ab[0] && ab[1]);
    EXPECT_FALSE(ab[2]);
    gJournal.clear();
    // A count of 0, a null array and a negative count must each end before the first hook, so the
    // journal stays empty.
    RecupInterrupteur(m_p, L"I", ab, 0);
    RecupInterrupteur(m_p, L"I", nullptr, 3);
    AfficheInterrupteur(m_p, L"I", ab, -2);
    EXPECT_TRUE(gJournal.empty());
}

TEST_F(LangageExterneFonctions, ValuesOfAnyType) {
    // RecupAny empties the value, then the reader fills it.
    m_p.pfnLitPropElemAny = [](STKLEContexte*, const wchar_t* e, int n, void* pv) {
        // The hook receives the caller's value itself and notes its type before filling it, so the
        // journal shows the state in which RecupAny handed it over.
        auto* pcl = static_cast<CAny*>(pv);
        gJournal.push_back("readany " + sEtroit(e) + "," + std::to_string(n) + " type " +
                           std::to_string(pcl->nGetTypeCode()));
        pcl->__SetType(ANYTYPE_KLI4, 0);
        const int32_t n4 = 77;
        pcl->SetValue(&n4);
        return 0;
    };
    CAny cl;
    // Given a type beforehand, so that the "type 0" expected below proves that RecupAny emptied
    // the value and did not simply find it empty.
    cl.__SetType(ANYTYPE_KLI4, 0);
    EXPECT_EQ(0, RecupAny(m_p, L"C", cl));
    EXPECT_EQ((std::vector<std::string>{"readany C,-1 type 0"}), gJournal);
    int n = 0;
    cl.nGetINT(&n);
    EXPECT_EQ(77, n);
    CPorteKLE vide;
    // Even when the read cannot take place, the value is emptied first: the 77 of the previous
    // read must not be left for the caller to take as a new answer.
    EXPECT_EQ(9, RecupAny(vide, L"C", cl));
    EXPECT_EQ(ANYTYPE_VIDE, cl.nGetTypeCode());

    // The image memo travels in a value of type 30, which keeps its own reference.
    static int gnType = -1;
    // The usual push hook notes only "@" for this kind, so this one looks at the type while the
    // pushed value still exists, then passes on to Empile to keep the journal complete.
    m_p.pfnEmpile = [](STKLEContexte* c, const void* pv, int k) {
        if (k == KLE_ANY) gnType = static_cast<const CAny*>(pv)->nGetTypeCode();
        return Empile(c, pv, k);
    };
    auto* pclMemo = new CKLMemoImage();
    // The test holds a reference of its own across the call and gives it back with dwRelease at
    // the end, never with delete, since the pushed value takes and drops its own.
    pclMemo->AddRef();
    gJournal.clear();
    EXPECT_EQ(0, (AfficheImageMemoImage<CAny>(m_p, L"IMG", pclMemo)));
    EXPECT_EQ((std::vector<std::string>{"7:@", "write IMG,-1"}), gJournal);
    // gnType starts at -1, so this also proves that the hook was reached with a KLE_ANY value.
    EXPECT_EQ(ANYTYPE_KLMEMOIMG, gnType);
    pclMemo->dwRelease();
}

TEST_F(LangageExterneFonctions, RecupTexteLongStaysInsideTheBuffer) {
    gsTexte = L"abcdef";
    struct {
        size_t nTaille;
        std::wstring attendu;
    } const cas[] = {{1, L""}, {4, L"abc"}, {7, L"abcdef"}, {20, L"abcdef"}};
    for (const auto& c : cas) {
        // One guard cell stands on each side, and the function is given the address of the second
        // cell. The size includes the final null: 4 leaves room for "abc", 7 for the whole of
        // "abcdef", and 1 for the null alone.
        std::vector<wchar_t> buf(c.nTaille + 2, L'#');
        RecupTexteLong(m_p, L"C", buf.data() + 1, c.nTaille);
        EXPECT_EQ(L'#', buf[0]);
        EXPECT_EQ(c.attendu, std::wstring(buf.data() + 1)) << c.nTaille;
        // The first cell past the size given; a terminator written one place too far would replace
        // this guard.
        EXPECT_EQ(L'#', buf[c.nTaille + 1]);
    }
    // Size 0 writes nothing at all.
    wchar_t ac[2] = {L'#', L'#'};
    gJournal.clear();
    // With a size of 0 there is no room even for the final null, so ac[1], the cell pointed to,
    // must keep its mark as well as the one before it.
    RecupTexteLong(m_p, L"C", ac + 1, 0);
    EXPECT_EQ(L'#', ac[0]);
    EXPECT_EQ(L'#', ac[1]);
}

TEST_F(LangageExterneFonctions, UnboundContextAnswersNineAndEmptyResults) {
    CPorteKLE vide;
    // Without bound hooks, the functions that return a code answer 9, while those that return a
    // value answer its empty form: 0, an empty text or a null pointer.
    EXPECT_EQ(9, Info(vide, L"x"));
    EXPECT_EQ(9, ChampGrise(vide, L"C"));
    EXPECT_EQ(0, nListeSelect(vide, L"L", 1));
    EXPECT_EQ(L"", FenEnCours(vide));
    EXPECT_EQ(nullptr, pRecupPTR(vide, L"C"));
    // A negative procedure argument count calls nothing.
    EXPECT_EQ(2, nAppelProcedure(m_p, -1));
    EXPECT_EQ(2, AppelProcedureEx(m_p, -3, 0));
    EXPECT_TRUE(gJournal.empty());
}

}  // namespace
