// What the tests of the telemetry results share: fake windows and controls
// behind the results' window hooks (IFenetreResultatTlm), and parameters
// that tests fill.
#pragma once
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IParamResultatTlm.h"
#include "base/dates/DateTimeBase.h"
#include "gui/application/ResultatTelemetrie.h"

namespace kvessai {

// Stands in for a control: pclChamp passes its address off as a CChamp*, and only the fake hooks
// look behind it, after casting it back with pEssai.
struct CChampTlmEssai {
    std::wstring sNom;
    std::wstring sTlm;  // its telemetry name (the window's name and a dot in front, as a control has it)
    bool bVisible = true;
    bool bPossible = true;
    // Net count of AddRefChamp and ReleaseChamp. It starts at 0, nothing is freed when it comes
    // back there, and a value other than 0 at the end shows unbalanced calls.
    int nRef = 0;
};

struct CFenTlmEssai {
    std::wstring sNom = L"FEN_A";
    std::wstring sAlias;  // empty: the name
    bool bEdition = false;
    // Borrowed from the test, which must keep it alive as long as the hooks may answer with it.
    // Null is what a window without parameters answers.
    IParamResultatTlm* piParam = nullptr;
    // Held by pointer so that a control's address, handed out as a CChamp*, stays the same when
    // the vector grows.
    std::vector<std::unique_ptr<CChampTlmEssai>> champs;
    int nRef = 0;
    std::vector<std::wstring> nomsComplets;  // the run-time lookups, in order

    // The telemetry name is built from the window's name at this moment, so set sNom before adding
    // controls: FEN_A and SAI_1 give FEN_A.SAI_1. The alias plays no part. The window keeps
    // ownership of the control returned.
    CChampTlmEssai* pclAjoute(const std::wstring& sChamp, bool bVisible = true, bool bPossible = true) {
        champs.push_back(std::make_unique<CChampTlmEssai>());
        CChampTlmEssai* p = champs.back().get();
        p->sNom = sChamp;
        p->sTlm = sNom + L"." + sChamp;
        p->bVisible = bVisible;
        p->bPossible = bPossible;
        return p;
    }
    CFenPrincipale* pclFen() { return reinterpret_cast<CFenPrincipale*>(this); }
};

inline CChamp* pclChamp(CChampTlmEssai* p) { return reinterpret_cast<CChamp*>(p); }
// The two pEssai overloads undo pclChamp and pclFen; the pointer's static type picks the right
// one.
inline CChampTlmEssai* pEssai(CChamp* p) { return reinterpret_cast<CChampTlmEssai*>(p); }
inline CFenTlmEssai* pEssai(CFenPrincipale* p) { return reinterpret_cast<CFenTlmEssai*>(p); }

// Compares character by character through towupper, so case is ignored as far as the current C
// locale knows it. Different lengths are never equal.
inline bool bEgalI(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

class CFenetresTlmEssai final : public IFenetreResultatTlm {
public:
    void AddRefFen(CFenPrincipale* p) override { ++pEssai(p)->nRef; }
    void ReleaseFen(CFenPrincipale* p) override { --pEssai(p)->nRef; }
    void AddRefChamp(CChamp* p) override { ++pEssai(p)->nRef; }
    void ReleaseChamp(CChamp* p) override { --pEssai(p)->nRef; }
    void GetNomFen(CFenPrincipale* p, CTString& s) override { s.Set(pEssai(p)->sNom.c_str()); }
    // A window without an alias answers its name, and the lookup by full name below uses the same
    // fallback.
    void GetAliasFen(CFenPrincipale* p, CTString& s) override {
        CFenTlmEssai* pf = pEssai(p);
        s.Set((pf->sAlias.empty() ? pf->sNom : pf->sAlias).c_str());
    }
    bool bModeEdition(CFenPrincipale* p) override { return pEssai(p)->bEdition; }
    IParamResultatTlm* piGetParamResultTlm(CFenPrincipale* p) override { return pEssai(p)->piParam; }
    // Visits the controls in the order they were added, invisible and impossible ones included:
    // leaving those out is up to the visitor.
    void VisiteChamps(CFenPrincipale* p, IVisiteurChampTlm& ri) override {
        for (auto& pc : pEssai(p)->champs) ri.vVisite(pclChamp(pc.get()));
    }
    void GetNomChamp(CChamp* p, CTString& s) override { s.Set(pEssai(p)->sNom.c_str()); }
    void GetNomPourTelemetrie(CChamp* p, CTString& s) override { s.Set(pEssai(p)->sTlm.c_str()); }
    bool bResultatTlmPossible(CChamp* p) override { return pEssai(p)->bPossible; }
    bool bVisible(CChamp* p) override { return pEssai(p)->bVisible; }
    // "ALIAS.NAME": the control of that name of the window of that alias.
    CChamp* pclGetChampParNomComplet(CFenPrincipale* p, const wchar_t* pszNom) override {
        CFenTlmEssai* pf = pEssai(p);
        const std::wstring s(pszNom);
        // Noted before any matching, so lookups that find nothing are in the list too.
        pf->nomsComplets.push_back(s);
        const std::wstring sAlias = pf->sAlias.empty() ? pf->sNom : pf->sAlias;
        // The length test comes first so that the index of the dot is inside the string. With the
        // alias FEN_A, fen_a.SAI_1 passes because character 5 is the dot, while FEN_AB.X has a B
        // there and is refused.
        if (s.size() <= sAlias.size() || !bEgalI(s.substr(0, sAlias.size()), sAlias) || s[sAlias.size()] != L'.')
            return nullptr;
        const std::wstring sChamp = s.substr(sAlias.size() + 1);
        for (auto& pc : pf->champs)
            if (bEgalI(pc->sNom, sChamp)) return pclChamp(pc.get());
        return nullptr;
    }
};

// Installs the fake hooks for the life of the object.
class CCrochetsTlmEssai {
public:
    CCrochetsTlmEssai() { CResultatReqKlTlm::s_SetFenetre(&m_cl); }
    // Sets null, not the hooks that were there before, so two of these objects must not overlap:
    // the end of one would leave the other without hooks.
    ~CCrochetsTlmEssai() { CResultatReqKlTlm::s_SetFenetre(nullptr); }
    // Not copyable, since the end of a copy would remove the hooks while the first object still
    // counts on them.
    CCrochetsTlmEssai(const CCrochetsTlmEssai&) = delete;
    CCrochetsTlmEssai& operator=(const CCrochetsTlmEssai&) = delete;

private:
    CFenetresTlmEssai m_cl;
};

// Parameters the test fills.
class CParamTlmEssai final : public IParamResultatTlm {
public:
    std::wstring sUrl = L"http://tlm.test/svc";
    std::wstring sUtilisateur = L"u-essai";
    std::wstring sMotDePasse = L"mdp-essai";
    std::wstring sID = L"0123456789abcdef0123456789abcdef";
    CParamTlmEssai() = default;
    // Replaces the default identifier; the pointer must not be null, as it goes straight into a
    // std::wstring.
    explicit CParamTlmEssai(const wchar_t* pszID) : sID(pszID) {}
    std::wstring sUnite = L"M";
    int bAffiche = 1;
    int nPeriodes = 0;
    std::wstring sUniteRecue;  // the unit as the caller filled it
    std::vector<std::wstring> fenetresOuverture;
    // Records the window name of each call, a null one as (null), and gives the same answer for
    // all windows.
    int vbAfficheTlmEnOuverture(const wchar_t* psz) override {
        fenetresOuverture.push_back(psz ? psz : L"(null)");
        return bAffiche;
    }
    // This pointer and those of the next three getters lead into the strings above, and hold until
    // the string is changed or the object ends.
    const wchar_t* vpszGetUrlCompleteServeur() override { return sUrl.c_str(); }
    const wchar_t* vpszGetUser() override { return sUtilisateur.c_str(); }
    const wchar_t* vpszGetPassword() override { return sMotDePasse.c_str(); }
    const wchar_t* vpszGetIDConfiguration() override { return sID.c_str(); }
    void vGetPeriode(CDateTimeBase* a, CDateTimeBase* b, CTString* ps) override {
        ++nPeriodes;
        // Taken before ps is overwritten at the end, otherwise the test would see its own sUnite
        // instead of the caller's unit.
        sUniteRecue = ps->pszGet();
        a->Set(2024, 1, 15, 0, 0, 0, 0);
        b->Set(2024, 6, 30, 0, 0, 0, 0);
        ps->Set(sUnite.c_str());
    }
    int vnGetVersionI() override { return 2; }
    void vGetPeriode_OBSOLETE() override {}
};

}  // namespace kvessai
