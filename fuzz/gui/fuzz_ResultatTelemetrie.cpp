// Fuzzes the GUI module's parsers of the telemetry web service's answers
// (usage lines and error lines: CR LF lines, TAB fields, integers and
// reals) on arbitrary text, against a window of four controls behind fake
// window hooks. The first byte chooses the parser of each of the two
// answers (bits 0 and 1: error lines when set), edit mode (bit 2), the
// criteria flags (bits 4-7) and whether the answers belong to an older
// request (bit 3: dropped); the rest is two wide texts (16-bit little-endian
// units), the second after the first zero unit. The results must stay
// consistent: no crash, at most one result per control, the state and the
// parts received as the answers give them, every control reference given
// back, and rates that are finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>

#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/application/ResultatTelemetrie.h"

namespace {

struct CChampFuzz {
    const wchar_t* pszNom;
    const wchar_t* pszTlm;
    int nRef = 0;
};
CChampFuzz gtabChamps[] = {{L"BTN", L"FEN.BTN"}, {L"SAISIE", L"FEN.CADRE.SAISIE"}, {L"A", L"FEN.A"}, {L"b", L"FEN.b"}};
bool gbEdition = false;

CChamp* pclDe(CChampFuzz& c) { return reinterpret_cast<CChamp*>(&c); }
CChampFuzz& rDe(CChamp* p) { return *reinterpret_cast<CChampFuzz*>(p); }

bool bEgalI(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return i == a.size() && !b[i];
}

class CFenetreFuzz final : public IFenetreResultatTlm {
public:
    void AddRefChamp(CChamp* p) override { ++rDe(p).nRef; }
    void ReleaseChamp(CChamp* p) override { --rDe(p).nRef; }
    void GetNomFen(CFenPrincipale*, CTString& s) override { s.Set(L"FEN"); }
    void GetAliasFen(CFenPrincipale*, CTString& s) override { s.Set(L"FEN_ALIAS"); }
    bool bModeEdition(CFenPrincipale*) override { return gbEdition; }
    void VisiteChamps(CFenPrincipale*, IVisiteurChampTlm& ri) override {
        for (CChampFuzz& c : gtabChamps) ri.vVisite(pclDe(c));
    }
    void GetNomChamp(CChamp* p, CTString& s) override { s.Set(rDe(p).pszNom); }
    void GetNomPourTelemetrie(CChamp* p, CTString& s) override { s.Set(rDe(p).pszTlm); }
    bool bResultatTlmPossible(CChamp*) override { return true; }
    bool bVisible(CChamp*) override { return true; }
    CChamp* pclGetChampParNomComplet(CFenPrincipale*, const wchar_t* psz) override {
        const std::wstring s(psz);
        const std::wstring sPrefixe = L"FEN_ALIAS.";
        if (s.compare(0, sPrefixe.size(), sPrefixe) != 0) std::abort();  // always the alias, a dot, the name
        for (CChampFuzz& c : gtabChamps)
            if (bEgalI(s.substr(sPrefixe.size()), c.pszNom)) return pclDe(c);
        return nullptr;
    }
};
CFenetreFuzz gclFenetre;

class CVisiteurFuzz final : public IVisiteurResultatTlm {
public:
    void vVisite(IResultatTelemetrieChamp* pi, int n) override {
        if (!pi->vpclGetChamp() || n <= 0 || n > 8) std::abort();
        ++nVus;
    }
    int nVus = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    const uint8_t byConfig = pbyDonnees[0];
    const std::wstring sPremier = sFuzzLarge(pbyDonnees + 1, nTaille - 1);
    const size_t nSuite = 1 + 2 * (sPremier.size() + 1);
    const std::wstring sSecond = nSuite < nTaille ? sFuzzLarge(pbyDonnees + nSuite, nTaille - nSuite) : std::wstring();
    CResultatReqKlTlm::s_SetFenetre(&gclFenetre);
    gbEdition = (byConfig & 4) != 0;
    {
        CResultatReqKlTlm cl(nullptr);
        CCritereResTlm clCritere;
        clCritere.dwCriteres = byConfig >> 4;
        const uint32_t nAncienne = cl.SetEnAttente(clCritere);
        const uint32_t nRequete = (byConfig & 8) ? cl.SetEnAttente(clCritere) : nAncienne;
        const uint32_t nReponse = (byConfig & 8) ? nAncienne : nRequete;
        const std::wstring* textes[2] = {&sPremier, &sSecond};
        for (int i = 0; i < 2; ++i) {
            const bool bBug = (byConfig >> i) & 1;
            const bool bPris = bBug ? cl.ParseResReqBug(textes[i]->c_str(), nReponse)
                                    : cl.ParseResReqUtilisation(textes[i]->c_str(), nReponse);
            VerifieFuzz(bPris == !(byConfig & 8));
        }
        const bool bPris = !(byConfig & 8);
        VerifieFuzz(cl.eGetEtat(nullptr) == (bPris ? CResultatReqKlTlm::ETAT_COMPLET : CResultatReqKlTlm::ETAT_ATTENTE));
        VerifieFuzz(cl.dwGetPartiesRecues() == (bPris ? CResultatReqKlTlm::RECU_TOUT : 0u));
        VerifieFuzz(cl.nGetNbResultat() <= 4);
        for (CChampFuzz& c : gtabChamps) {
            VerifieFuzz(c.nRef == 0 || c.nRef == 1);
            if (IResultatTelemetrieChamp* pi = cl.piGetResultatDeChamp(pclDe(c))) {
                VerifieFuzz(std::isfinite(pi->vdGetNbUtilisatioMoyen()));
                pi->vnGetTauxUtilisation();
                pi->vRelease();
            }
        }
        VerifieFuzz(std::isfinite(cl.dGetMaMoyenneUtilisation()));
        CVisiteurFuzz v;
        CCritereResTlm clTout;
        clTout.dwCriteres = 15;
        cl.VisiteTout(&v, clTout);
        VerifieFuzz(v.nVus == 4);  // each control once: its result, or unused
    }
    for (CChampFuzz& c : gtabChamps) VerifieFuzz(c.nRef == 0);
    CResultatReqKlTlm::s_SetFenetre(nullptr);
    return 0;
}
