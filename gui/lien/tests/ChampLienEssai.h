// A control as a data link sees it: an object with code holding one value
// (property Valeur), its database context and virtual machine, the
// check-box and null answers the test sets, and an environment that keeps
// the warnings raised on it.
#pragma once
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace lienessai {

class CChampLien : public CObjetAPCodeOBJ {
public:
    explicit CChampLien(const wchar_t* pszNom = L"SAI_Champ") { SetName(pszNom); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return m_bInterrupteur ? 5 : 2; }
    INQContextExtended* pclGetNQContext() override { return m_piContexte; }
    IVM* piGetVM() override { return m_piVM; }
    COptionInterrupteur* pclCastToOptionInterrupteur() override {
        // Never looked into: only its being there counts.
        return m_bInterrupteur ? reinterpret_cast<COptionInterrupteur*>(this) : nullptr;
    }
    bool vbSupporteNULLNQ() override { return m_bSupporteNull; }
    bool vbValeurEstNULLNQ() override { return m_bValeurNull; }
    void xSet_PropValeur(const CAny& clValeur, const STProp*) override {
        m_clValeur = clValeur;
        ++m_nEcritures;
    }
    void xGet_PropValeur(CAny* pclResultat, const STProp*) override { *pclResultat = m_clValeur; }

    INQContextExtended* m_piContexte = nullptr;
    IVM* m_piVM = nullptr;
    bool m_bInterrupteur = false, m_bSupporteNull = false, m_bValeurNull = false;
    CAny m_clValeur;
    int m_nEcritures = 0;
};

// Keeps the numbers of the warnings raised, installed for a test's scope.
class CAvertissements : public IEnvironnementObjet {
public:
    CAvertissements() { CObjetAPCodeOBJ::s_SetEnvironnement(this); }
    ~CAvertissements() { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        m_tab.push_back(nWarning);
    }
    std::vector<int> m_tab;
};

}  // namespace lienessai
